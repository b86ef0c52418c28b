/*
 * Moves a projectile along a straight line frame by frame in a routine, adds the curve's height,
 * and reports the landing through a callback.
 */
#include "game/freeplay/fire_object.h"

#include <algorithm>

namespace game {

SPIDER_COMPONENT(FireObject);

void FireObject::visitFields(engine::Fields& f) { f("curve", curve); }

void FireObject::ThrowEgg(glm::vec3 start, glm::vec3 finish, float speed, float maxHeight,
                          std::function<void()> onComplete) {
    startRoutine(MoveLinear(start, finish, speed, maxHeight, std::move(onComplete)), "MoveLinear");
}

engine::Routine FireObject::MoveLinear(glm::vec3 start, glm::vec3 finish, float speed, float maxHeight,
                                       std::function<void()> onComplete) {
    const float flightTime = glm::length(finish - start) / speed;
    float passed = 0.0f;
    while (true) {
        // Tested before the division below, so a zero distance never divides by zero. The callback
        // comes one frame after the last move.
        if (!(flightTime > passed)) {
            if (onComplete) onComplete();
            co_return;
        }
        passed += engine::time().deltaTime;
        // For 20 units at speed 10, 1 s gives 0.5, half way; the last step can pass 1, hence the
        // clamp on the position.
        const float t = passed / flightTime;
        const float lift = maxHeight * std::clamp(curve.evaluate(t), 0.0f, 1.0f);
        transform().setPosition(start + (finish - start) * std::clamp(t, 0.0f, 1.0f) + glm::vec3(0.0f, lift, 0.0f));
        co_await engine::nextFrame();
    }
}

} // namespace game
