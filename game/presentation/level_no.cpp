/*
 * Builds the caption once, at creation, from the UI handler's level number, so that number must be
 * set before then.
 */
#include "game/presentation/level_no.h"

#include "game/core/reference_manager.h"
#include "game/presentation/ui_handler.h"

#include <fmt/format.h>

namespace game {

SPIDER_COMPONENT(LevelNo);

void LevelNo::onCreate() {
    const int number = ReferenceManager::Instance()->uiManager->levelNo;
    engine::Log::info(std::to_string(number));
    levelNo->text = fmt::format("{} {:02}", levelName, number);
}

} // namespace game
