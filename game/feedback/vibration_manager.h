#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// Haptic pulses. The three strengths give one and the same pulse, the heavy impact, and only
/// when canVibrate is set.
class VibrationManager : public engine::Component {
public:
    /// The first one created while no live one is registered; empty (and throwing a missing
    /// reference error when used) in a scene without one.
    static engine::Ref<VibrationManager> Instance() { return instance_; }
    bool canVibrate = true;

    void LightVibrate() { Vibrate(); }
    void MediumVibrate() { Vibrate(); }
    void HardVibrate() { Vibrate(); }

    void visitFields(engine::Fields& f) override { f("canVibrate", canVibrate); }
    void onCreate() override;

private:
    void Vibrate();
    static inline engine::Ref<VibrationManager> instance_;
};

} // namespace game
