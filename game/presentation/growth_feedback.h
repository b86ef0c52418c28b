#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

#include <string>

namespace game {

/// Makes growth read at a glance on the growth bar it sits on. A hurt flashes the bar's fill red
/// and covers it with a red trail from the old value that drains down to the new one and then
/// goes, so a loss shows even when the level-down rule refills the bar; losing a level
/// also counts the spider's badge down from the old number in red. A level up punches the new
/// form in from a smaller size, so the step to the bigger form shows.
class GrowthFeedback : public engine::Component {
public:
    /// The bar's fill, flashed on a hurt.
    engine::Ref<engine::Image> fill;
    /// A red fill drawn over the bar's fill, from 0 to the old value while it drains.
    engine::Ref<engine::Image> trail;
    engine::Color hurtColor{0.9f, 0.16f, 0.16f, 1.0f};
    /// How long the trail holds the old value before it drains, and how long it drains.
    float trailHold = 0.15f;
    float trailSeconds = 0.45f;
    /// One red flash of the fill (there and back); two are shown.
    float flashSeconds = 0.16f;
    /// How long the badge shows the old number before it counts down to the new one.
    float countdownSeconds = 0.3f;
    /// A new form arrives at this share of its size, overshoots to punchScale and settles at 1.
    float arrivalScale = 0.7f;
    float punchScale = 1.35f;
    float punchSeconds = 0.3f;

    /// A hurt took the bar from `from` to `to` (0..1): flash the fill and drain the trail from
    /// `from` (or from where a running trail stands, if higher) to `to`, then hide it.
    void Hurt(float from, float to);
    /// The spider dropped from badge number `from` to `to`: the badge shows `from`, then `to`,
    /// blinking red until one flash after the count-down.
    void LevelDown(engine::Text& badge, int from, int to);
    /// The spider grew into the form under `form`: a scale punch from arrivalScale through
    /// punchScale to 1. Ends a running badge count-down.
    void LevelUp(engine::Transform& form, engine::Text& badge);

    void visitFields(engine::Fields& f) override;

private:
    void Flash(engine::Graphic& graphic, const engine::Color& rest, engine::Tween& running, int flashes);
    engine::Color fillRest_, badgeRest_;
    engine::Ref<engine::Text> badge_;
    engine::Tween fillFlash_, trailDrain_, countdown_, badgeFlash_, punch_;
    engine::Ref<engine::Transform> punched_; ///< the form the punch is on
    float settleSeconds() const { return punchSeconds * 0.6f; }
};

} // namespace game
