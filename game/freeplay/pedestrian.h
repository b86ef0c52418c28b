#pragma once
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/physics.h"

namespace game {

/// A pedestrian of the free-play area: paces back and forth along the world Z axis by its
/// navigation agent, and is eaten at the spider's first touch, whatever its level, for coins.
class Pedestrian : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    /// The puff shown when it is eaten; outlives the pedestrian by 1 s.
    engine::Ref<engine::ParticleSystem> hit;
    int coinAmount = 0;
    /// The next goal's range along world Z, relative to where it stands.
    float minZ = -10.0f;
    float maxZ = 10.0f;
    /// Taken from this object on the first frame.
    engine::Ref<engine::NavMeshAgent> agent;
    /// Whether it picks new goals.
    bool CanMove = false;

    /// Starts walking to a random goal up to minZ..maxZ along Z from where it stands.
    void SetRandomDestination();
    /// Eaten: puff, sound, coins, and the pedestrian is destroyed.
    void DestroyObject();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
