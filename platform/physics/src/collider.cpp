/*
 * Ties a collider's registration to its enabled state and builds its world-space shape on demand.
 * Enabling adds it to the physics world; disabling or destruction removes it. world_ is set only
 * in between, so changes outside that span notify nobody and a second removal does nothing.
 */
#include "platform/physics/collider.h"

#include "physics_world.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Objects freed without their callbacks (a child made during destruction) still leave the world.
    if (world_) world_->removeCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
    // Returning early on an unchanged value spares the world a needless re-test.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* body = castTo<Rigidbody>(c.get()); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

ColliderShape Collider::worldShape() const {
    ColliderShape shape;
    const Transform& t = transform();
    shape.position = t.transformPoint(localCenter());
    shape.rotation = t.rotation();
    // A mirrored object has negative scale; abs keeps the sizes that describe multiplies by it
    // from turning negative.
    describe(shape, glm::abs(t.lossyScale()));
    return shape;
}

void Collider::visitFields(Fields& f) { f("isTrigger", isTrigger_); }

void Collider::onEnable() { physics().world().addCollider(*this); }

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

} // namespace engine
