#pragma once
#include "game/level/iinteractable.h"
#include "game/level/spider_base.h"

namespace game {

class SpiderHandler;

/// A creature on the track. The spider eats it when its own level has reached the creature's
/// (growth bar +0.25, the creature vanishes); a stronger creature hits the spider instead (camera
/// shake, growth bar -0.25) and stays. It reacts to its first contact only. Its badge is green
/// while the spider can eat it and red while not. While a shield or special booster runs it counts
/// as level 0 and its own level waits in aiLevel.
class SpiderEnemy : public SpiderBase, public IInteractable {
public:
    /// The spider that touched it.
    engine::Ref<SpiderHandler> spiderHandler;
    /// Set by the first contact; every later contact is ignored.
    bool canHit = false;
    /// The creature's own level: saved here while a booster holds it at 0.
    int aiLevel = 0;

    /// The current level (0 while a booster holds it).
    SpiderLevel LevelAI() const { return _level; }
    void SetLevelAI(SpiderLevel level);

    /// True when level >= the creature's level.
    bool CanInteract(SpiderLevel level) override;
    /// Hides the model, switches the trigger off and pays 5 coins.
    void Interact() override;
    /// The contact with the spider: eaten, or a hit when the creature is stronger.
    void GroundAction(SpiderHandler& spider);
    /// Green when a spider of that level can eat the creature, red otherwise; nothing without a badge.
    void UpdateText(SpiderLevel level);
    /// A booster makes it eatable: its level is kept in aiLevel and becomes 0. A second booster
    /// before the first ends keeps the level saved first.
    void SetEatable();
    /// The booster ended: the kept level comes back.
    void Reset();

    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    bool heldByBooster_ = false;
};

} // namespace game
