#pragma once
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

/// A component that forwards its frame callbacks as events (OnInit on its first frame, OnUpdate
/// every frame, OnFixedUpdate every physics step) and caches the collider and physics body on its
/// object and the first animator on it or its children.
class GameDevBehaviour : public engine::Component {
public:
    engine::Event<> OnInit;
    engine::Event<> OnUpdate;
    engine::Event<> OnFixedUpdate;

    /// The collider on this object, looked up again whenever the cache is empty.
    engine::Collider* Collider();
    void SetCollider(engine::Collider* collider) { collider_ = collider; }
    engine::Rigidbody* Rigidbody();
    engine::Animator* Animator();

    void onStart() override;
    void onUpdate() override;
    void onFixedStep() override;

private:
    engine::Ref<engine::Collider> collider_;
    engine::Ref<engine::Rigidbody> rigidbody_;
    engine::Ref<engine::Animator> animator_;
};

} // namespace game
