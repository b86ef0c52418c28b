/*
 * Turns the label away from the camera by looking at a point as far behind it: a camera at z 0 and
 * a label at z 5 give a target at z 10.
 */
#include "game/variants/name_look_at.h"

#include "game/core/reference_manager.h"
#include "platform/content.h"

#include <glm/geometric.hpp>

namespace game {

SPIDER_COMPONENT(NameLookAt);

void NameLookAt::onLateUpdate() {
    const ReferenceManager* registry = ReferenceManager::Instance();
    const engine::Transform* camera = registry ? registry->mainCam.get() : nullptr;
    if (!camera) return;
    engine::Transform& t = transform();
    const glm::vec3 away = t.position() - camera->position();
    // Less than 0.0001 units apart there is no usable direction, so the old rotation stays.
    if (glm::dot(away, away) < 1e-8f) return;
    t.lookAt(t.position() + away);
}

} // namespace game
