#pragma once
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

class SpiderHandler;

/// A solid hurdle on the track: the player's spider running into it dies and the run fails;
/// with a shield running the hurdle breaks instead and the run goes on. Only the player's
/// spider sets it off.
class SpiderHurdle : public engine::Component {
public:
    /// Set once this hurdle has killed the spider; later contacts are ignored.
    bool isSpiderDead = false;
    /// True while the shield booster runs.
    bool isShield = false;

    void ActivateShield() { isShield = true; }
    void DeactivateShield() { isShield = false; }
    /// The spider dies: Hurdle clip, pulse, death effect, model hidden, camera shake, Fail.
    void HurdleAction(SpiderHandler& spider);
    /// The shield breaks the hurdle: Hurdle clip, pulse, a hit effect here, the bubble shown,
    /// the hurdle gone.
    void ShieldAction(SpiderHandler& spider);

    /// Follows the shield booster's start and end.
    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
