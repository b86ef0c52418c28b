/*
 * Registers EndAreaBullet with the engine; the component adds no behaviour.
 */
#include "game/finish/end_area_bullet.h"

#include "platform/content.h"

namespace game {

SPIDER_COMPONENT(EndAreaBullet);

} // namespace game
