#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace game {

/// A cool-down button: its radial filler runs from empty to full over delayDur seconds while the
/// counter counts maxFillAmount down by the unfilled share, and the hide animation plays when a
/// cool-down ends. The counter runs for the first cool-down only.
class BombUIControl : public engine::Component {
public:
    /// The last one created.
    static engine::Ref<BombUIControl> Instance() { return instance_; }

    engine::Ref<engine::Text> counter;
    /// The radial filler.
    engine::Ref<engine::Image> bombFiller;
    /// Restarted from its beginning when a cool-down ends.
    engine::Ref<engine::TweenAnimation> hide;
    /// Cool-down length in seconds.
    float delayDur = 5.0f;
    float remainingDuration = 0.0f;
    /// The filler's fill, mirrored every frame.
    float currentFillAmount = 0.0f;
    /// The countdown's full value.
    float maxFillAmount = 10.0f;

    /// Starts a cool-down: the filler runs from 0 to 1 over delayDur.
    void MakeButtonWaitForClick();
    /// The reverse run: stops every tween of the game and empties the filler over delayDur.
    void DownProgression();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void Fill(float from, float to);
    engine::Routine Countdown();
    static inline engine::Ref<BombUIControl> instance_;
};

} // namespace game
