/*
 * Passes the caller's flag on to one referenced object, doing nothing when none is set.
 */
#include "game/presentation/complete_panel.h"

namespace game {

SPIDER_COMPONENT(CompletePanel);

void CompletePanel::TogglePanel(bool active) {
    if (engine::GameObject* panel = completePanel.get()) panel->setActive(active);
}

} // namespace game
