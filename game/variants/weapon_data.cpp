/*
 * Maps a gun asset's fields to their content keys, with the numbers nested under dataSheet.
 */
#include "game/variants/weapon_data.h"

#include "platform/content/content_check.h"

namespace game {

SPIDER_DATA_ASSET(WeaponData);

void WeaponData::Data::visitFields(engine::Fields& f) {
    f("megSize", megSize)("fireRate", fireRate)("damage", damage);
    // The checks follow the visit so that they see the values just read.
    engine::requireWithin(static_cast<float>(megSize), 1.0f, 10000.0f, "megSize");
    engine::requireWithin(fireRate, 0.0f, 60.0f, "fireRate");
}

void WeaponData::visitFields(engine::Fields& f) { f("guntype", guntype)("bullet", bullet)("dataSheet", dataSheet); }

} // namespace game
