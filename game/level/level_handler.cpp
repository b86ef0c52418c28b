/*
 * Sets up one level of the runner scene at creation. ActivateLevel first checks the slots, then
 * turns the saved or test number into a slot index, instantiates that level's template under the
 * slot's holder, and connects its curve, end marker, bonus gate and environment. Designer errors
 * go through Refuse, which logs them and asks the engine to quit. The chosen index stays in
 * levelNo, which PortalExit uses later to restore the slot's look.
 */
#include "game/level/level_handler.h"

#include "game/core/database.h"
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/level/level_objects_placer.h"
#include "game/player/spider_controller.h"
#include "game/variants/bonus_level_gates.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

SPIDER_COMPONENT(LevelHandler);

namespace {
// Past the last slot the replay draw picks from 3 to the second last, so it needs five slots.
constexpr int kFewestSlots = 5;
} // namespace

void LevelHandler::visitFields(engine::Fields& f) {
    f("isTesting", isTesting)("testCount", testCount)("resourceLocation", resourceLocation)("levels", levels);
    f("endPointPrefeb", endPointPrefab);
}

void LevelHandler::onCreate() {
    ActivateLevel();
    GameManagers::onLevelComplete.add(this, [this] { OnLevelComplete(); });
}

// The upper bound of the draw is exclusive. With 8 slots, a saved -1 gives 0, 7 gives 7, and 8 or
// more draws from 3 to 6.
int LevelHandler::ChooseLevel(int saved, int slotCount, engine::RandomSource& random) {
    const int level = std::max(saved, 0);
    if (level > slotCount - 1) return random.range(3, slotCount - 1);
    return level;
}

int LevelHandler::FewestSlots() const { return kFewestSlots; }

int LevelHandler::PickLevel(int saved, int slotCount) {
    return ChooseLevel(saved, slotCount, engine::current().random());
}

// Checks run from the slot count down to single slots, and the first problem found is the one
// reported.
std::string LevelHandler::FindSlotError() const {
    if (const int fewest = FewestSlots(); static_cast<int>(levels.size()) < fewest)
        return fewest == kFewestSlots
                   ? fmt::format("needs at least {} level slots for the replay draw, found {}", fewest, levels.size())
                   : fmt::format("needs at least {} level slot(s), found {}", fewest, levels.size());
    // One spider steers a run: with none the level can never be played, with two it is ambiguous.
    if (const auto spiders = engine::findObjectsOfType<SpiderController>(true); spiders.size() != 1)
        return spiders.empty()
                   ? std::string("the scene has no spider (no SpiderController)")
                   : fmt::format("the scene has {} spiders (SpiderController on \"{}\" and \"{}\"); a "
                                 "run steers one",
                                 spiders.size(), spiders[0]->gameObject().path(), spiders[1]->gameObject().path());
    const ReferenceManager* registry = ReferenceManager::Instance();
    const engine::SplineFollower* spiderFollower =
        registry->spiderController ? registry->spiderController->splineMove.get() : nullptr;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelInfo& slot = levels[i];
        if (!slot.TrackData) return fmt::format("slot {} has no TrackData", i);
        if (!slot.trackFollower) return fmt::format("slot {} has no trackFollower", i);
        // The curve is later given to the slot's follower, so a different follower here would
        // leave the spider's own one without the new track.
        if (spiderFollower && slot.trackFollower.get() != spiderFollower)
            return fmt::format("slot {}'s trackFollower is not the spider controller's splineMove", i);
        // The template path is the prefix followed directly by the slot index: slot 4 reads
        // resourceLocation + "4". Every slot is checked, not just the one about to be played.
        const std::string path = resourceLocation + std::to_string(i);
        if (!engine::assets().exists(path)) return fmt::format("slot {} has no level template \"{}\"", i, path);
    }
    return {};
}

void LevelHandler::Refuse(const std::string& problem, const std::string& field) {
    engine::Engine& engine = engine::current();
    engine::ContentError error(problem);
    error.atField(field).inComponent(typeName()).atObject(gameObject().path());
    // Without a build entry for the active scene, the error is reported without a file.
    if (const engine::BuildEntry* entry = engine.buildEntry(engine.activeScene().buildIndex()))
        error.inFile(engine::assets().fileOf(entry->file, ".json"));
    Refuse(error);
}

void LevelHandler::Refuse(const engine::ContentError& error) {
    engine::Log::error(error.what());
    // This only requests the quit, so callers must return right after refusing.
    engine::current().requestQuit(2);
}

void LevelHandler::ActivateLevel() {
    if (std::string problem = FindSlotError(); !problem.empty()) return Refuse(problem, "levels");
    const int slotCount = static_cast<int>(levels.size());
    levelNo = isTesting ? testCount : Database::GetLevel(Database::GetScene());
    // The test number passes through the same choice as a saved one. The result indexes levels
    // directly, so an override of PickLevel must return 0 to slotCount - 1.
    levelNo = PickLevel(levelNo, slotCount);
    LevelInfo& slot = levels[static_cast<std::size_t>(levelNo)];
    // Copied before the template's curve is found, so currentLevel.trackSpline keeps the value
    // from the content file; the slot itself gets the new curve.
    currentLevel = slot;
    slot.TrackData->gameObject().setActive(true);

    std::shared_ptr<engine::Template> level;
    try {
        level = engine::assets().load<engine::Template>(resourceLocation + std::to_string(levelNo));
        loadedLevel = engine::instantiate(*level);
    } catch (const engine::ContentError& e) {
        return Refuse(e); // the template's own file and place
    }
    engine::GameObject& instance = *loadedLevel;
    slot.trackSpline = instance.getComponentInChildren<engine::SplineComputer>(true);
    instance.transform().setParent(slot.TrackData.get());
    if (!slot.trackSpline)
        return Refuse(fmt::format("level template \"{}\" has no track curve", level->path()), "levels");
    // Written as a negated comparison so that a NaN length is refused as well as zero.
    if (slot.trackSpline->points.size() < 2 || !(slot.trackSpline->length() > 0.0))
        return Refuse(
            engine::ContentError(fmt::format("a track needs at least two points apart for the spider to move, "
                                             "found {} point(s) {:.3g} units long",
                                             slot.trackSpline->points.size(), slot.trackSpline->length()))
                .atField("points")
                .inComponent("SplineComputer")
                .atObject(slot.trackSpline->gameObject().path())
                .inFile(level->file()));
    // Done only after the curve has passed its checks, so the follower never receives a missing or
    // zero-length track from here.
    slot.trackFollower->setSpline(slot.trackSpline);

    const LevelObjectsPlacer* placer = instance.getComponent<LevelObjectsPlacer>();
    // The end marker is optional: without a placer, a marker or a scene end point, the end-point
    // object stays where it is.
    if (placer && placer->endPointLocation && endPointPrefab) {
        endPointPrefab->setPosition(placer->endPointLocation->position());
        endPointPrefab->setRotation(placer->endPointLocation->rotation());
    }
    // Found by type rather than by a walk of the level's whole tree, which holds every creature.
    for (BonusLevelGates* gate : engine::findObjectsOfType<BonusLevelGates>(true))
        if (gate->transform().isChildOf(&instance.transform())) {
            // Only a gate inside this level instance counts, and the first one found is
            // registered.
            ReferenceManager::Instance()->bonusLevelGates = gate;
            break;
        }
    slot.ApplyEnvironment();
}

// Changes only the saved number; the loaded level and levelNo stay as they are until the next
// load.
void LevelHandler::OnLevelComplete() { Database::AdvanceLevel(Database::GetScene()); }

void LevelHandler::PortalExit() { levels[static_cast<std::size_t>(levelNo)].ApplyEnvironment(); }

} // namespace game
