#include "game/boosters/all_bosster.h"

#include "game/boosters/super_booster.h"

namespace game {

SPIDER_COMPONENT(AllBosster);

void AllBosster::onCreate() {
    SuperBooster::onSupperBoostEnter.add(this, [this](float bonus) { CloseAllBooster(bonus); });
}

// Objects of the list that are already gone are skipped.
void AllBosster::CloseAllBooster(float) {
    for (const engine::Ref<engine::GameObject>& booster : allBosster)
        if (engine::GameObject* object = booster.get()) object->setActive(false);
}

} // namespace game
