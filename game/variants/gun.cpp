/*
 * Binds a gun's two references; the flash uses the key "muzleFlash".
 */
#include "game/variants/gun.h"

#include "platform/content.h"

namespace game {

SPIDER_COMPONENT(Gun);

void Gun::visitFields(engine::Fields& f) { f("firePoint", firePoint)("muzleFlash", muzzleFlash); }

} // namespace game
