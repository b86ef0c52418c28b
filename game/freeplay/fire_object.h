#pragma once
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"

#include <functional>

namespace game {

/// Carries a thrown projectile from its start to its target in a straight line, lifted by the
/// arc's height profile.
class FireObject : public engine::Component {
public:
    /// The height profile over the flight, 0..1 over 0..1 (clamped to 0..1 where it is read).
    engine::AnimationCurve curve;

    /// Flies this object from start to finish at speed (units per second) with the arc's top at
    /// maxHeight, then calls onComplete. A zero distance lands on the first frame.
    void ThrowEgg(glm::vec3 start, glm::vec3 finish, float speed, float maxHeight, std::function<void()> onComplete);

    void visitFields(engine::Fields& f) override;

private:
    engine::Routine MoveLinear(glm::vec3 start, glm::vec3 finish, float speed, float maxHeight,
                               std::function<void()> onComplete);
};

} // namespace game
