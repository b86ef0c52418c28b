#pragma once
#include "game/player/spider_behaviour.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

class FreePlayHealthSystem;

/// The two booster buttons of the free-play home panel: one resumes free play with the health
/// bar hidden, the other resumes it with faster walking and turning for the rest of the scene.
class FreePlayBooster : public engine::Component {
public:
    /// The first one that reached its first frame.
    static engine::Ref<FreePlayBooster> Instance() { return instance_; }

    engine::Ref<FreePlayHealthSystem> healthSystem;
    /// The free-play movement behaviour (slot 1 of the spider).
    engine::AssetRef<SpiderBehaviour> freePlayBehaviour;
    float boosterForwardSpeed = 0.0f;
    float boosterRotationSpeed = 0.0f;

    /// Resumes free play and hides the free-play health bar.
    void ApplyShield();
    /// Resumes free play walking at boosterForwardSpeed and turning at boosterRotationSpeed.
    void BoostSpeed();
    /// Ad-gated variants; they have no effect yet.
    void ApplyShieldOnAd() {}
    void ApplySpeedOnAd() {}

    void visitFields(engine::Fields& f) override;
    void onStart() override;

private:
    static inline engine::Ref<FreePlayBooster> instance_;
};

} // namespace game
