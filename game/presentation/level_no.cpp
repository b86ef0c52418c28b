#include "game/presentation/level_no.h"

#include "game/core/refrence_manager.h"
#include "game/presentation/ui_handler.h"

#include <fmt/format.h>

namespace game {

SPIDER_COMPONENT(LevelNo);

void LevelNo::onCreate() {
    const int number = RefrenceManager::Instance()->uiManager->levelNo;
    engine::Log::info(std::to_string(number));
    levelNo->text = fmt::format("{} {:02}", levelname, number);
}

} // namespace game
