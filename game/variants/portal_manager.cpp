/*
 * Sends the spider onto a bonus track and puts the main run back where it was. onCreate installs
 * the manager as the current one only if FindSetupError finds nothing, which is what lets
 * ActiveBounceLevel use the references set by the designer unchecked. ActiveBounceLevel saves the
 * main follower's place, loads the chosen track and hands its curve to the bonus follower;
 * LeaveBonusTrack restores the saved place.
 */
#include "game/variants/portal_manager.h"

#include "game/core/database.h"
#include "game/core/reference_manager.h"
#include "game/level/level_info.h"
#include "game/player/spider_controller.h"
#include "game/variants/bonus_level_gates.h"
#include "game/variants/designer_error.h"
#include "platform/content.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

SPIDER_COMPONENT(PortalManager);

void BonusTrackInfo::visitFields(engine::Fields& f) {
    f("TrackData", TrackData)("trcakSpline", trackSpline)("speed", speed);
    VisitEnvironment(f, fogColor, skyboxMaterial, fogStartValue, fogEndValue);
}

void PortalManager::visitFields(engine::Fields& f) {
    f("resourceLocation", resourceLocation)("bonusFollower", bonusFollower)("player", player);
    f("portalLevel", portalLevel);
}

// Gives the first problem only, with its field's name in *field; on success the text is empty and
// *field means nothing.
std::string PortalManager::FindSetupError(std::string* field) const {
    *field = "portalLevel";
    if (portalLevel.empty()) return "has no bonus tracks: an entry gate's reward needs at least one";
    for (std::size_t i = 0; i < portalLevel.size(); ++i) {
        if (!portalLevel[i].TrackData) return fmt::format("bonus track {} has no TrackData", i);
        const std::string path = resourceLocation + std::to_string(i);
        if (!engine::assets().exists(path)) return fmt::format("bonus track {} has no template \"{}\"", i, path);
    }
    *field = !bonusFollower ? "bonusFollower" : "player";
    if (!bonusFollower) return "has no follower to carry the spider on a bonus track";
    if (!player) return "has no player to put on a bonus track";
    return {};
}

void PortalManager::onCreate() {
    std::string field;
    if (std::string problem = FindSetupError(&field); !problem.empty())
        return RefuseDesignerError(*this, field, problem);
    Install(this);
}

void PortalManager::onDestroy() {
    // Another manager may have been installed since, and a refused one never was; in both cases
    // the current one must stay.
    if (Current() == this) Install(nullptr);
}

// Needs a count of at least 1. With three tracks, started values 0 to 4 give 0, 1, 2, 0, 1, and -2
// gives 0.
int PortalManager::ChooseTrack(int started, int count) {
    const int level = std::max(started, 0);
    return level > count - 1 ? level % count : level;
}

void PortalManager::ActiveBounceLevel() {
    mainTrackPercent_ = ReferenceManager::Instance()->spiderController->splineMove->percent();
    engine::SplineFollower& follower = *bonusFollower;
    player->setParent(&follower.transform());
    player->setLocalPosition(glm::vec3(0.0f));

    levelNo = ChooseTrack(Database::PortalLevel(), static_cast<int>(portalLevel.size()));
    BonusTrackInfo& track = portalLevel[static_cast<std::size_t>(levelNo)];
    // This is a copy: the curve found below is stored in it, and the entry in portalLevel keeps
    // its own values.
    currentLevel = track;
    follower.followSpeed = currentLevel.speed;

    const auto level = engine::assets().load<engine::Template>(resourceLocation + std::to_string(levelNo));
    loadedLevel = engine::instantiate(*level, currentLevel.TrackData.get());
    loadedLevel->transform().setLocalPosition(glm::vec3(0.0f));

    currentLevel.trackSpline = loadedLevel->getComponentInChildren<engine::SplineComputer>(true);
    // Setup checked only that the template exists, so a missing curve first shows here.
    if (!currentLevel.trackSpline)
        throw engine::ContentError(fmt::format("bonus track template \"{}\" has no track curve", level->path()))
            .inFile(level->file());
    currentLevel.TrackData->gameObject().setActive(true);
    follower.setSpline(currentLevel.trackSpline);
    onBonusTrack_ = true;

    ApplyEnvironment(track.fogColor, track.skyboxMaterial, track.fogStartValue, track.fogEndValue);
    // Advanced last, so a track that throws above is chosen again next time.
    Database::SetPortalLevel(addCapped(Database::PortalLevel(), 1));
}

// The main follower stood still meanwhile; its place is set again so nothing that moved it counts.
void PortalManager::LeaveBonusTrack() {
    onBonusTrack_ = false;
    ReferenceManager::Instance()->spiderController->splineMove->setPercent(mainTrackPercent_);
}

void PortalManager::GateBonusEnter() { ReferenceManager::Instance()->bonusLevelGates->GateBonusEnter(); }

} // namespace game
