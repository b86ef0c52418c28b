#pragma once
#include "game/finish/bonus_multiplier.h"
#include "platform/content.h"
#include "platform/tween.h"

namespace game {

/// One zone of the bonus bar. Its object carries a 2D trigger area the needle meets; the optional
/// bounce animation plays while the needle is inside.
class BarMultipliers : public engine::Component {
public:
    BonusMultiplier bonusMultiplier = BonusMultiplier::Two;
    engine::Ref<engine::TweenAnimation> bounceAnim;

    BonusMultiplier GetMultiplier() const { return bonusMultiplier; }
    /// Restarts the bounce from its beginning; nothing without one.
    void StartAnimation();
    /// Rewinds the bounce to its start; nothing without one.
    void StopAnim();

    void visitFields(engine::Fields& f) override;
};

} // namespace game
