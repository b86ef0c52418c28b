/*
 * Looks up the ad manager at each click instead of storing it, so no reference here can go stale.
 */
#include "game/ads/privacy_settings.h"

#include "game/ads/ad_manager.h"
#include "platform/content.h"
#include "platform/ui.h"

namespace game {

SPIDER_COMPONENT(PrivacySettings);
SPIDER_CLICK_ACTION(PrivacySettings, ResetConsent);

void PrivacySettings::ResetConsent() {
    if (ADManager* ads = ADManager::Instance().get()) ads->ResetConsent();
}

} // namespace game
