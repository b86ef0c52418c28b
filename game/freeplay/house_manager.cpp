/*
 * Picks the boss the arrow should show. The start of free play and the arrow's own state check
 * both run CheckBossLevel, which walks the list in order and passes the first fitting boss to a
 * delayed routine. RemoveArea shrinks the list, and the routine consults it again after its wait,
 * so an outdated choice is dropped.
 */
#include "game/freeplay/house_manager.h"

#include "game/core/reference_manager.h"
#include "game/freeplay/area_boss.h"
#include "game/freeplay/arrow_indicator_3d.h"
#include "game/freeplay/boss_house.h"
#include "game/freeplay/player_shifting.h"
#include "game/player/spider_handler.h"

#include <algorithm>

namespace game {

SPIDER_COMPONENT(HouseManager);

void HouseManager::visitFields(engine::Fields& f) { f("areaBosses", areaBosses)("arrowIndicator", arrowIndicator); }

void HouseManager::onCreate() {
    if (!instance_) instance_ = this;
    PlayerShifting::OnPlayerInFreePlay.add(this, [this] { CheckBossLevel(); });
    ArrowIndicator3D::OnArrowStateCheck.add(this, [this] { CheckBossLevel(); });
}

void HouseManager::onDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void HouseManager::CheckBossLevel() {
    const SpiderLevel spider = ReferenceManager::Instance()->spiderHandler->currentSpiderLevel;
    for (const engine::Ref<AreaBoss>& listed : areaBosses) {
        AreaBoss* boss = listed.get();
        // With levels 5, 2 and 3 listed and a spider at 3, the 5 is passed over and the 2 is
        // taken; the 3 is not looked at.
        if (!boss || boss->bossLevel > spider || boss->bossHouse->isClear) continue;
        startRoutine(StartIndication(listed));
        return;
    }
}

void HouseManager::RemoveArea(AreaBoss& boss) {
    // Compares addresses. An entry whose boss no longer resolves gives null, which matches no
    // boss, so it stays listed and CheckBossLevel skips it.
    std::erase_if(areaBosses, [&boss](const engine::Ref<AreaBoss>& listed) { return listed.get() == &boss; });
}

bool HouseManager::IsListed(const AreaBoss& boss) const {
    return !boss.isDead && std::any_of(areaBosses.begin(), areaBosses.end(),
                                       [&boss](const engine::Ref<AreaBoss>& listed) { return listed.get() == &boss; });
}

engine::Routine HouseManager::StartIndication(engine::Ref<AreaBoss> boss) {
    co_await engine::waitSeconds(3.0f);
    // The boss may have been eaten while this wait ran: the arrow never points at an eaten one.
    AreaBoss* chosen = boss.get();
    if (!chosen || !IsListed(*chosen)) co_return;
    ArrowIndicator3D& arrow = *arrowIndicator;
    arrow.gameObject().setActive(true);
    arrow.SetIndicatorTarget(chosen->transform());
}

} // namespace game
