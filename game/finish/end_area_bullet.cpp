#include "game/finish/end_area_bullet.h"

namespace game {

SPIDER_COMPONENT(EndAreaBullet);

} // namespace game
