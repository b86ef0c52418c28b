/*
 * Fills the instance that Instance() hands out and plays the one pulse that the three public
 * strengths share.
 */
#include "game/feedback/vibration_manager.h"

#include "platform/content.h"
#include "platform/haptics.h"

namespace game {

SPIDER_COMPONENT_AS(VibrationManager, "ViberationManager");

void VibrationManager::onCreate() {
    if (!instance_) instance_ = this;
}

void VibrationManager::Vibrate() {
    if (canVibrate) engine::haptics().play(engine::HapticPreset::HeavyImpact);
}

} // namespace game
