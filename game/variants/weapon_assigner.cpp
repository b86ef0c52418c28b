/*
 * Registers the component and exposes its list under the key weaponDatas.
 */
#include "game/variants/weapon_assigner.h"

namespace game {

SPIDER_COMPONENT(WeaponAssigner);

void WeaponAssigner::visitFields(engine::Fields& f) { f("weaponDatas", weaponDatas); }

} // namespace game
