/*
 * Copies the run's level, coins and growth into the fail screen's texts once, at start, so values
 * that change later do not show here.
 */
#include "game/presentation/fail_panel.h"

#include "game/core/reference_manager.h"
#include "game/economy/currency_manager.h"
#include "game/player/health_ui_handler.h"
#include "game/player/spider_handler.h"
#include "game/presentation/ui_handler.h"

#include <fmt/format.h>

namespace game {

SPIDER_COMPONENT(FailPanel);

void FailPanel::visitFields(engine::Fields& f) {
    f("coinText", coinText)("characterLevel", characterLevel)("characterHealth", characterHealth);
}

void FailPanel::onStart() {
    ReferenceManager& registry = *ReferenceManager::Instance();
    if (engine::Text* level = characterLevel.get())
        level->text = HealthUIHandler::TwoDigits(registry.spiderHandler->currentLevelCount);
    coinText->text = std::to_string(CurrencyManager::Instance()->CollectedCoins);
    UIHandler& ui = *registry.uiManager;
    // Without a progression system the bar is not read and the text keeps what it had. The raw
    // fill is printed, not a percent: 0.75 reads "0.75".
    if (engine::Text* growth = characterHealth.get(); growth && ui.haveProgressionSystem)
        growth->text = fmt::format("{}", ui.progressionBar->fillAmount());
}

} // namespace game
