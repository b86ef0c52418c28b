#pragma once
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

class SpiderController;
class SpiderHandler;

/// A blade on the track: the player's spider touching it loses its steering at once, falls
/// loose 0.1 s later and the run fails. With a shield running the blade does nothing and stays.
/// Only the player's spider sets it off.
class CutFail : public engine::Component {
public:
    /// Taken from the scene registry at creation.
    engine::Ref<SpiderController> spiderController;
    /// Set once this blade has cut the spider; later contacts are ignored.
    bool isSpiderDead = false;
    /// True while the shield booster runs.
    bool isShield = false;

    void ActivateShield() { isShield = true; }
    void DeactivateShield() { isShield = false; }
    /// The end of the cut: Hurdle clip, pulse, Fail.
    void Action();

    /// Takes the spider controller from the registry and follows the shield booster.
    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Cut(SpiderHandler& spider);
};

} // namespace game
