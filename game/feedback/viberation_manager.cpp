/*
 * Registers itself if no instance is held yet, and plays a heavy haptic pulse while canVibrate is
 * set.
 */
#include "game/feedback/viberation_manager.h"

#include "platform/content.h"
#include "platform/haptics.h"

namespace game {

SPIDER_COMPONENT(ViberationManager);

void ViberationManager::onCreate() {
    if (!instance_) instance_ = this;
}

void ViberationManager::Vibrate() {
    if (canVibrate) engine::haptics().play(engine::HapticPreset::HeavyImpact);
}

} // namespace game
