/*
 * Registers RacerPlayerSpeed with the engine; the component adds no code of its own.
 */
#include "game/economy/racer_player_speed.h"

#include "platform/content.h"

namespace game {

SPIDER_COMPONENT(RacerPlayerSpeed);

} // namespace game
