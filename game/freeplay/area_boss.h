#pragma once
#include "game/player/spider_level.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/navigation.h"

namespace game {

class BossHouse;
class HealthUIHandler;

/// An area boss of the free-play area: a creature of a fixed level that guards a house, chases
/// the spider on the navigation mesh once it comes into its sight volume, and is eaten by a
/// spider of at least its level (see PlayerDetection, its contact zone).
class AreaBoss : public engine::Component {
public:
    /// The spider, once noticed.
    engine::Ref<engine::Transform> target;
    engine::Ref<HealthUIHandler> healthUIHandler;
    engine::Ref<engine::GameObject> visual;
    SpiderLevel bossLevel = SpiderLevel::SpiderLevel1;
    /// While true it steers toward target every frame.
    bool canCatch = false;
    /// True while the spider's shield lasts.
    bool haveShield = false;
    float speed = 3.5f;
    engine::Ref<engine::Animator> bossAnimator;
    engine::Ref<BossHouse> bossHouse;
    int coinAmount = 0;
    /// Taken from this object on the first frame.
    engine::Ref<engine::NavMeshAgent> agent;
    /// Eaten: a second defeat does nothing.
    bool isDead = false;
    /// Where it stood 2 s after its first frame.
    glm::vec3 initialPosition{0.0f};

    /// Stops: no chase, agent off.
    void Hit();
    /// Back to the chase after an attack (and on a failed run); the spider is set back to where
    /// the boss started.
    void Rest();
    /// Eaten: effects, the house cleared for good, coins. The object stays.
    void DestroyObject();
    /// Free play starts: the badge is green when the spider can eat the boss, red when not.
    void OnFreePlay();
    void ShieldPowerEnter() { haveShield = true; }
    void ShieldPowerExit() { haveShield = false; }

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Delay();
};

} // namespace game
