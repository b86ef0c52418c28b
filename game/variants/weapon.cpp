/*
 * Names the fields the weapons share; pooler is left out, so code has to set it.
 */
#include "game/variants/weapon.h"

namespace game {

void Weapon::visitFields(engine::Fields& f) {
    f("muzzlePoint", muzzlePoint)("fireRate", fireRate)("bullet", bullet)("magSize", magSize);
}

} // namespace game
