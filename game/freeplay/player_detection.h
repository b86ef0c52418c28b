#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

class AreaBoss;
class SpiderController;

/// An area boss's contact zone: when the spider touches it, the higher level wins. A spider of
/// at least the boss's level eats the boss; a weaker one takes a free-play hit, with effects at
/// most every 2 s, and the hit that beats it starts the boss's leap onto it.
class PlayerDetection : public engine::Component {
public:
    /// The zone's own trigger volume.
    engine::Ref<engine::Collider> collider;
    engine::Ref<AreaBoss> areaBoss;
    bool haveShield = false;
    /// True during the 2 s after a hit the spider survived.
    bool canHit = false;

    void ShieldPowerEnter() { haveShield = true; }
    void ShieldPowerExit() { haveShield = false; }

    void visitFields(engine::Fields& f) override { f("collider", collider)("areaBoss", areaBoss); }
    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Attack(engine::Ref<engine::Transform> spider, engine::Ref<SpiderController> controller);
    void AttackAnimation(engine::Transform& spider, SpiderController& controller);
    engine::Routine CoolDown();
};

} // namespace game
