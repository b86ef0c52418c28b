/*
 * Keeps the spider's starting level in the prefs and applies it to the spider in the scene.
 * onStart picks a level (stored, scene or test value) and passes it to UpgradeThisProfile, which
 * limits, stores and shows it. Both pref keys begin with the object's name, so renaming the object
 * starts a new record.
 */
#include "game/economy/character_upgrade.h"

#include "game/core/reference_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/player/spider_handler.h"
#include "game/player/spider_upgrade_manager.h"

#include <algorithm>

namespace game {

SPIDER_COMPONENT(CharacterUpgrade);

void CharacterUpgrade::visitFields(engine::Fields& f) {
    f("currIndexCount", currIndexCount)("isTesting", isTesting)("testSpiderLevel", testSpiderLevel);
}

int CharacterUpgrade::DataSynced() const { return engine::prefs().getInt(name() + "grabSpeedData"); }
int CharacterUpgrade::CharacterUpgradeCount() const {
    return engine::prefs().getIntIn(name() + "CharcterUpGradeCount", 0, static_cast<int>(SpiderLevel::SpiderLevel30));
}

void CharacterUpgrade::onStart() {
    // The separate mark tells a stored level of 0 from no stored level at all; without it, level 0
    // would be replaced by the scene value on each start.
    if (DataSynced() != 0) {
        currIndexCount = CharacterUpgradeCount();
    } else {
        engine::prefs().setInt(name() + "CharcterUpGradeCount", currIndexCount);
        engine::prefs().setInt(name() + "grabSpeedData", 1);
    }
    UpgradeThisProfile(isTesting ? static_cast<int>(testSpiderLevel) : currIndexCount);
}

int CharacterUpgrade::LastLevel() const {
    const SpiderUpgradeManager* forms = SpiderUpgradeManager::Instance().get();
    return forms ? forms->LastFormLevel() : UpgradeProfile::LastLevel();
}

// Past the last form the spider would only count on in the same form.
void CharacterUpgrade::UpgradeThisProfile(int level) {
    // With a last level of 5, a request for 9 becomes 5 and -2 becomes 0. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    currIndexCount = std::clamp(level, 0, std::max(0, LastLevel()));
    spiderLevel = static_cast<SpiderLevel>(currIndexCount);
    if (!isTesting) {
        engine::prefs().setInt(name() + "CharcterUpGradeCount", currIndexCount);
        engine::prefs().setInt(name() + "grabSpeedData", 1);
    }
    SpiderHandler& spider = *ReferenceManager::Instance()->spiderHandler;
    spider.UpdateCharacter(spiderLevel);
    spider.SpinSpider();
    if (canPlay) {
        spider.UpgradeParticle();
        SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->Upgrade(), 1.0f);
    }
    canPlay = true;
}

} // namespace game
