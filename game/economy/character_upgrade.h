#pragma once
#include "game/economy/upgrade_profile.h"
#include "game/player/spider_level.h"

namespace game {

/// The character-level upgrade: the growth level the spider starts every run with. Keeps the
/// saved level under this object's name and dresses the spider in its form on the first frame.
class CharacterUpgrade : public UpgradeProfile {
public:
    /// The character level as a SpiderLevel index; its scene value is a new installation's.
    int currIndexCount = 0;
    /// The same value as the enum.
    SpiderLevel spiderLevel = SpiderLevel::SpiderLevel1;
    /// Designer test switch: start at testSpiderLevel and save nothing on applying.
    bool isTesting = false;
    SpiderLevel testSpiderLevel = SpiderLevel::SpiderLevel1;
    /// False until the first application, which stays silent (no particle, no sound).
    bool canPlay = false;

    /// 1 once the level has been saved (object name + "grabSpeedData").
    int DataSynced() const;
    /// The saved level (object name + "CharcterUpGradeCount"); a negative saved value reads as 0.
    int CharacterUpgradeCount() const;

    /// Sets and (unless testing) saves the level, rebuilds the spider's form for it and restarts
    /// its spin; after the first application also the upgrade particle and clip. A negative level
    /// is taken as 0; one beyond the last form as the last form's.
    void UpgradeThisProfile(int level) override;
    /// The level of the last character form: the upgrade stops there.
    int LastLevel() const override;

    void visitFields(engine::Fields& f) override;
    void onStart() override;
};

} // namespace game
