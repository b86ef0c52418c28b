#pragma once
#include "platform/engine.h"

namespace game {

/// The start button beside the special-booster offer: it starts the run (no booster).
class SpecialBoosterOnAd : public engine::Component {
public:
    /// The first one that reached its first frame.
    static engine::Ref<SpecialBoosterOnAd> Instance() { return instance_; }

    /// Requests Gameplay.
    void StartRun();

    void onStart() override;

private:
    static inline engine::Ref<SpecialBoosterOnAd> instance_;
};

} // namespace game
