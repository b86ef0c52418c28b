#include "game/presentation/spinner.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

SPIDER_COMPONENT(Spinner);

void Spinner::onUpdate() {
    const float length = glm::length(axis);
    if (length <= 0.0f) return;
    const float angle = glm::radians(degreesPerSecond) * engine::current().time().deltaTime;
    transform().setLocalRotation(transform().localRotation() * glm::angleAxis(angle, axis / length));
}

} // namespace game
