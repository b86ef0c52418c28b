#pragma once
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

/// One portal gate. An entry gate on a runner track asks for a rewarded ad; its reward takes the
/// spider off the main track onto the next bonus track. An exit gate at the end of a bonus track
/// puts the spider back on the main track where it left it. The first spider contact spends a
/// gate, reward or not; a shield deactivates entry gates (and exit gates while no bonus track is
/// being ridden, so a shield on a bonus track cannot strand the spider there).
class BonusLevelGates : public engine::Component {
public:
    /// The gate's trigger volume, switched off on first contact.
    engine::Ref<engine::Collider> collider;
    /// The gate's look, hidden on first contact.
    engine::Ref<engine::GameObject> visual;
    /// True for the entry gate, false for the exit gate.
    bool isPortalEnterGate = false;

    /// Raised on every bonus entry once its track is built and the power button is switched off.
    /// Emptied when a gate is destroyed.
    static engine::OwnedEvent<BonusLevelGates> onBonusEnter;

    /// A shield started: the gate's object is deactivated, except an exit gate while the spider
    /// rides a bonus track.
    void OnshieldBooster();
    /// Records the gate as the rewarded ad's purpose and asks for the ad.
    void GateBonusAd();
    /// The reward: ends a running shield, takes the spider off the main track and starts the
    /// next bonus track.
    void GateBonusEnter();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    /// Back to the main track, its fog and sky; only while a bonus track is being ridden.
    void ExitBonusTrack();
};

} // namespace game
