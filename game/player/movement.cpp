/*
 * Steers the runner by shifting its local x in each physics step.
 */
#include "game/player/movement.h"

#include "game/core/game_dev_behaviour.h"

namespace game {

SPIDER_DATA_ASSET(Movement);

void Movement::visitFields(engine::Fields& f) {
    SpiderBehaviour::visitFields(f);
    f("moveSpeed", moveSpeed);
}

void Movement::DoFixedUpdate() {
    if (!CanControl()) return;
    engine::Transform& body = behaviour->transform();
    glm::vec3 p = body.localPosition();
    p.x += engine::input().axis("Horizontal") * moveSpeed * engine::time().fixedDeltaTime;
    // Clamped after the step, so even a fast move ends inside the range.
    p.x = movementRange.Clamp(p.x);
    body.setLocalPosition(p);
}

} // namespace game
