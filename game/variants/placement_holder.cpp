/*
 * Shows a racer's name and place once gameplay starts. Name is written to its text at that moment,
 * so later changes must go through SetAIName; the place is set separately by SetPlacementNumber.
 */
#include "game/variants/placement_holder.h"

#include "game/core/game_managers.h"
#include "platform/content.h"

#include <glm/geometric.hpp>

namespace game {

SPIDER_COMPONENT_AS(PlacementHolder, "PlacmentHolder");

void PlacementHolder::visitFields(engine::Fields& f) {
    f("Uivisual", Uivisual)("placement", placement)("AiName", AiName)("Name", Name)("distance", distance);
}

void PlacementHolder::onCreate() {
    if (Uivisual) Uivisual->setActive(false);
    GameManagers::onGameplay.add(this, [this] { OnRaceStart(); });
}

void PlacementHolder::SetPlacementNumber(int number) {
    // shownNumber_ starts at -1, so a first number other than -1 is written.
    if (number == shownNumber_) return;
    shownNumber_ = number;
    placement->text = std::to_string(number);
}

void PlacementHolder::OnRaceStart() {
    Uivisual->setActive(true);
    SetAIName(Name);
}

void PlacementHolder::SetAIName(const std::string& name) { AiName->text = name; }

void PlacementHolder::CanvusHide() {
    // Switching off the parent hides everything under it, not just the number.
    if (engine::Transform* container = placement->transform().parent()) container->gameObject().setActive(false);
}

void PlacementHolder::CheckDistance(const engine::Transform& target) {
    distance = glm::distance(transform().position(), target.position());
}

} // namespace game
