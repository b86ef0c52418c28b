/*
 * Copies the growth bar's fill to a second bar and a percent text once, at start; without a
 * progression system both stay as the scene set them.
 */
#include "game/presentation/growth_readout.h"

#include "game/core/reference_manager.h"
#include "game/presentation/ui_handler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

SPIDER_COMPONENT(GrowthReadout);

void GrowthReadout::visitFields(engine::Fields& f) { f("bar", bar)("percent", percent); }

std::string GrowthReadout::Percent(float fill) {
    // Clamped before scaling, so 1.2 reads "100%"; 0.756 becomes 75.6 and reads "76%".
    return fmt::format("{}%", std::lround(std::clamp(fill, 0.0f, 1.0f) * 100.0f));
}

void GrowthReadout::onStart() {
    UIHandler& ui = *ReferenceManager::Instance()->uiManager;
    if (!ui.haveProgressionSystem) return;
    const float fill = ui.progressionBar->fillAmount();
    if (engine::Image* b = bar.get()) b->setFillAmount(fill);
    if (engine::Text* p = percent.get()) p->text = Percent(fill);
}

} // namespace game
