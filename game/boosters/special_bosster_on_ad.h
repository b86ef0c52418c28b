#pragma once
#include "platform/engine.h"

namespace game {

/// The start button beside the special-booster offer: it starts the run (no booster).
class SpecialBossterOnAd : public engine::Component {
public:
    /// The first one that reached its first frame.
    static inline engine::Ref<SpecialBossterOnAd> Instance;

    /// Requests Gameplay.
    void ApplySpecialBoster();

    void onStart() override;
};

} // namespace game
