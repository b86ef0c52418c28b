#include "game/boosters/all_booster.h"

#include "game/boosters/super_booster.h"

namespace game {

SPIDER_COMPONENT_AS(AllBooster, "AllBosster");

void AllBooster::onCreate() {
    SuperBooster::onSuperBoostEnter.add(this, [this](float bonus) { CloseAllBooster(bonus); });
}

// Objects of the list that are already gone are skipped.
void AllBooster::CloseAllBooster(float) {
    for (const engine::Ref<engine::GameObject>& booster : allBoosters)
        if (engine::GameObject* object = booster.get()) object->setActive(false);
}

} // namespace game
