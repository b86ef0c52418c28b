/*
 * Sets up a race on creation and ranks the racers during play. One race index, from the saved
 * progress or the test setting, selects both the opponents' sheet and the player's speed profile
 * step, so the two stay matched. The set-up check runs first because the mounting code
 * dereferences sheets, slots and the profile without testing them. The start of play sets
 * canStart, and from then on each update sorts the labels and renumbers them.
 */
#include "game/variants/racer_manager.h"

#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/economy/move_speed_upgrade.h"
#include "game/player/spider_handler.h"
#include "game/variants/designer_error.h"
#include "game/variants/placement_holder.h"
#include "game/variants/racer_ai.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace game {

SPIDER_COMPONENT(RacerManager);
SPIDER_DATA_ASSET(RaceAiSpiderDataSheet);

namespace {
// Two opponents and the player are the three arrivals a race needs to end.
constexpr std::size_t kFewestOpponents = 2;
} // namespace

void RacerManager::visitFields(engine::Fields& f) {
    f("isTesting", isTesting)("TestIndex", TestIndex)("raceAiSpiderDataSheets", raceAiSpiderDataSheets);
    f("ais", ais)("racerAis", racerAis)("endPoint", endPoint)("moveSpeedUpgrade", moveSpeedUpgrade);
}

int RacerManager::RacerProgress() { return std::max(0, engine::prefs().getInt("RacerProgress")); }
void RacerManager::SetRacerProgress(int value) { engine::prefs().setInt("RacerProgress", value); }

// Stops at the first problem found. The field name is set ahead of each group of checks so that it
// belongs to the returned text; after an empty result it has no meaning.
std::string RacerManager::FindSetUpError(std::string& field) const {
    field = "raceAiSpiderDataSheets";
    if (raceAiSpiderDataSheets.empty()) return "has no race sheets";
    for (std::size_t i = 0; i < raceAiSpiderDataSheets.size(); ++i) {
        const RaceAiSpiderDataSheet* sheet = raceAiSpiderDataSheets[i].get();
        if (!sheet) return fmt::format("race sheet {} is empty", i);
        // This has to pass before the loop below indexes one entry per slot. Extra entries are
        // allowed: with three slots a sheet of five uses its first three.
        if (sheet->racerSpiderDatas.size() < ais.size())
            return fmt::format("race sheet {} holds {} racers for {} slots", i, sheet->racerSpiderDatas.size(),
                               ais.size());
        for (std::size_t r = 0; r < ais.size(); ++r)
            if (!sheet->racerSpiderDatas[r].RacerSpider)
                return fmt::format("race sheet {} entry {} has no RacerSpider", i, r);
    }
    field = "ais";
    if (ais.size() < kFewestOpponents)
        return fmt::format("needs at least {} opponents, found {}", kFewestOpponents, ais.size());
    // AssignAi and the racer's own methods use the visual and the label without a null test, so
    // both are required here.
    for (std::size_t i = 0; i < ais.size(); ++i)
        if (!ais[i] || !ais[i]->visual || !ais[i]->placementHolder)
            return fmt::format("opponent slot {} has no RacerAi with a visual and a label", i);
    field = "endPoint";
    if (!endPoint) return "has no endPoint";
    field = "moveSpeedUpgrade";
    if (std::string problem = VariantSpeedProfileProblem(moveSpeedUpgrade.get()); !problem.empty()) return problem;
    field = "TestIndex";
    if (isTesting && (TestIndex < 0 || TestIndex >= static_cast<int>(raceAiSpiderDataSheets.size())))
        return fmt::format("TestIndex {} is no race sheet", TestIndex);
    return {};
}

void RacerManager::onCreate() {
    std::string field;
    if (std::string problem = FindSetUpError(field); !problem.empty())
        return RefuseDesignerError(*this, field, problem);
    // Subscribed only after the check has passed, so a refused scene does not begin ranking when
    // play starts.
    GameManagers::onGameplay.add(this, [this] { RaceStart(); });
    GameManagers::onGameplay.add(this, [this] { SetAnimatorSpeed(); });
    if (isTesting) {
        AssignAi(TestIndex);
        moveSpeedUpgrade->UpgradeThisProfile(TestIndex);
        return;
    }
    const int races = static_cast<int>(raceAiSpiderDataSheets.size());
    // Past the last race a random one below the last is drawn and play goes on in order from it.
    if (RacerProgress() >= races) SetRacerProgress(engine::current().random().range(0, races - 1));
    const int race = RacerProgress();
    AssignAi(race);
    moveSpeedUpgrade->UpgradeThisProfile(race);
    // Saved during creation, so the number advances for each race that is set up, whether or not
    // it is finished.
    SetRacerProgress(race + 1);
}

void RacerManager::onUpdate() {
    if (canStart) CheckPlacement();
}

void RacerManager::CheckPlacement() {
    const glm::vec3 goal = endPoint->position();
    // An empty label reference counts as infinitely far, so it sorts to the end and does not push
    // a real racer down a place.
    const auto away = [&goal](const engine::Ref<PlacementHolder>& label) {
        const PlacementHolder* holder = label.get();
        return holder ? glm::distance(holder->transform().position(), goal) : std::numeric_limits<float>::max();
    };
    // Reorders racerAis itself, so an index into it does not identify a racer from one frame to
    // the next. Distances of 12, 5 and 30 give those racers the places 2, 1 and 3.
    std::sort(racerAis.begin(), racerAis.end(),
              [&away](const engine::Ref<PlacementHolder>& a, const engine::Ref<PlacementHolder>& b) {
                  return away(a) < away(b);
              });
    for (std::size_t i = 0; i < racerAis.size(); ++i)
        if (PlacementHolder* label = racerAis[i].get()) label->SetPlacementNumber(static_cast<int>(i) + 1);
}

// The index must be a valid sheet number: onCreate passes either the checked TestIndex or a
// progress value already brought into range.
void RacerManager::AssignAi(int index) {
    const RaceAiSpiderDataSheet& sheet = *raceAiSpiderDataSheets[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < ais.size(); ++i) {
        RacerAi& slot = *ais[i];
        const RacerSpiderData& racer = sheet.racerSpiderDatas[i];
        engine::GameObject* model =
            engine::instantiate(*racer.RacerSpider, slot.visual->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        slot.AiSpider(*model);
        // Only stored here; the follower receives it in AssignSpeed when play starts.
        slot.SetSpeed(racer.Speed);
        slot.SetAiName(racer.AiName);
    }
}

// Runs at the start of play, after AssignAi has replaced each slot's animator with its model's, so
// the speed reaches the mounted models.
void RacerManager::SetAnimatorSpeed() {
    for (const engine::Ref<RacerAi>& slot : ais)
        if (RacerAi* racer = slot.get())
            if (engine::Animator* animator = racer->animator.get()) animator->speed = 2.0f;
    if (SpiderHandler* spider = ReferenceManager::Instance()->spiderHandler.get())
        if (engine::Animator* animator = spider->currentAnimator.get()) animator->speed = 2.0f;
}

} // namespace game
