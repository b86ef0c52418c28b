/*
 * Runs the power button from click to refill. Creation prepares the powers, takes the spider's
 * transform, subscribes to the egg power's event and selects the first power. A click goes through
 * Listener to FindClosestEnemyBase and on to ApplyPower; the event then leads to CheckAdStatus,
 * which shows either the new count or the ad button. Both kinds of refill end in CheckAdStatus
 * too.
 */
#include "game/freeplay/power_system.h"

#include "game/ads/reward_ad_filter.h"
#include "game/ads/rewarded_ads.h"
#include "game/core/reference_manager.h"
#include "game/freeplay/egg_power.h"
#include "game/player/spider_controller.h"
#include "platform/tween.h"

#include <fmt/format.h>

#include <limits>

namespace game {

SPIDER_COMPONENT(PowerSystem);
SPIDER_CLICK_ACTION(PowerSystem, ShowPowerAd);
SPIDER_CLICK_ACTION(PowerSystem, UpdatePower);

void PowerSystem::visitFields(engine::Fields& f) {
    f("powerButton", powerButton)("buttonSprite", buttonSprite)("PowerAmount", PowerAmount);
    f("PowerAmountObject", PowerAmountObject)("adButton", adButton)("powerBehaviours", powerBehaviours);
    f("powerAdded", powerAdded);
}

void PowerSystem::onCreate() {
    // Must come before GetSelectedPower, which writes the count to the label: InitPower is what
    // reloads that count.
    InitAllPower();
    player = &ReferenceManager::Instance()->spiderController->transform();
    AddSpiderListeners();
    GetSelectedPower(0);
}

void PowerSystem::InitAllPower() {
    for (const engine::AssetRef<PowerBehaviour>& power : powerBehaviours) power->InitPower();
}

void PowerSystem::AddSpiderListeners() {
    EggPower::onApplyPower.add(this, [this] { CheckAdStatus(); });
}

void PowerSystem::GetSelectedPower(int index) {
    // An empty list or an index out of range throws here; a negative index turns into a huge
    // unsigned one and throws as well.
    currentPower = powerBehaviours.at(static_cast<std::size_t>(index));
    AssignPowerUiData();
    powerButton->onClick.add(this, [this] { Listener(); });
}

void PowerSystem::AssignPowerUiData() {
    buttonSprite->sprite = currentPower->icon;
    // Padded to two digits: 3 shows as 03, 12 as 12.
    PowerAmount->text = fmt::format("{:02}", currentPower->powerAmount);
}

void PowerSystem::Listener() {
    if (disabled_) return;
    FindClosestEnemyBase();
    // Without a target the click does nothing beyond the warning already logged, and ApplyPower is
    // not reached.
    if (engine::Transform* target = closestEnemyBase.get()) currentPower->ApplyPower(*player, *target);
}

void PowerSystem::FindClosestEnemyBase() {
    const engine::Transform* previous = closestEnemyBase.get();
    // Needed for the case where the search below finds nothing: the old target would otherwise
    // survive and be thrown at.
    if (previous && !previous->gameObject().activeInHierarchy()) closestEnemyBase = {};
    const glm::vec3 from = player->position();
    // Starting from infinity, the first base found replaces even a valid previous target, so a
    // nearer one is not missed after the spider has moved. At equal distances the base found first
    // stays.
    float best = std::numeric_limits<float>::infinity();
    for (engine::GameObject* base : engine::current().findAllWithTag("EnemyBase")) {
        const float distance = glm::distance(from, base->transform().position());
        if (distance < best) {
            best = distance;
            closestEnemyBase = &base->transform();
        }
    }
    if (!closestEnemyBase) engine::Log::warning("No enemy bases found in the scene.");
}

void PowerSystem::CheckAdStatus() {
    if (currentPower->powerAmount == 0) {
        if (engine::GameObject* count = PowerAmountObject.get()) count->setActive(false);
        // A refill within that second keeps the ad button hidden.
        engine::delayedCall(
            1.0f,
            [this] {
                // The count is read again when the second is over, because a refill may have
                // arrived since the call was scheduled.
                if (engine::GameObject* ad = adButton.get(); ad && currentPower->powerAmount == 0) ad->setActive(true);
            },
            this)
            .setUpdateRealTime();
        return;
    }
    if (engine::GameObject* count = PowerAmountObject.get()) count->setActive(true);
    AssignPowerUiData();
    if (engine::GameObject* ad = adButton.get()) ad->setActive(false);
}

void PowerSystem::UpdatePower() {
    // Pressing again after the first refill changes nothing; UpdatePowerOnAd does the same work
    // without this limit.
    if (powerAdded) return;
    engine::Log::info("AddPower");
    powerAdded = true;
    currentPower->UpdatePowerCount(1);
    CheckAdStatus();
}

void PowerSystem::UpdatePowerOnAd() {
    currentPower->UpdatePowerCount(1);
    CheckAdStatus();
}

void PowerSystem::ShowPowerAd() {
    if (disabled_) return;
    // ShowRewardedAd takes no argument, so the kind of reward has to be set before the ad is
    // requested.
    RewardAdFilter::Instance()->AdFilterType = AdFilterType::SpiderPowerAd;
    RewardedAds::Current().ShowRewardedAd();
}

void PowerSystem::DisableButton() {
    disabled_ = true;
    if (engine::GameObject* count = PowerAmountObject.get()) count->setActive(false);
}

} // namespace game
