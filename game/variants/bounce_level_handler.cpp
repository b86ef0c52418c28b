#include "game/variants/bounce_level_handler.h"

#include "platform/content.h"

namespace game {

SPIDER_COMPONENT(BounceLevelHandler);

} // namespace game
