#pragma once
#include "game/level/iinteractable.h"
#include "game/level/spider_base.h"

namespace game {

class SpiderHandler;

/// One creature of the end area's line. A spider that has reached its level eats it for 5 coins
/// and runs on; the first one too strong stops the spider and wins the level. It reacts to its
/// first contact only, and its badge says whether the spider can eat it.
class EndPointCollectable : public SpiderBase, public IInteractable {
public:
    /// Set by the first contact, whatever touched it; every later contact is ignored.
    bool canHit = false;
    /// The spider that touched it.
    engine::Ref<SpiderHandler> spiderHandler;
    /// The level after a downgrade.
    int aiLevel = 0;

    SpiderLevel LevelAI() const { return _level; }
    void SetLevelAI(SpiderLevel level) { _level = level; }

    /// True when level >= the creature's level.
    bool CanInteract(SpiderLevel level) override { return level >= _level; }
    /// Hides the model, switches the trigger off and pays 5 coins.
    void Interact() override;
    /// Green when a spider of that level can eat the creature, red otherwise.
    void UpdateText(SpiderLevel level);
    /// Lowers the creature by one level (not below the lowest) and shows the new level.
    void DowngradeLevel();

    /// Refuses a creature without a level badge: every level change recolours them all.
    void checkContent() override;
    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
