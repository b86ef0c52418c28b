#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace game {

class SpiderHandler;

/// Keeps the spider in sight from the end of a won run until the complete panel is up: the
/// finish hides its form at once, so this shows it again hopping on the spot (with one spin),
/// then hides it as before once the panel covers the world.
class FinishCelebration : public engine::Component {
public:
    engine::Ref<SpiderHandler> spiderHandler;
    /// One hop's height (world units) and length; the hops repeat until the panel is up.
    float hopHeight = 0.8f;
    float hopSeconds = 0.4f;

    void visitFields(engine::Fields& f) override;
    void onStart() override;

    /// True from the won run's end until the complete panel shows.
    bool celebrating() const { return celebrating_; }

private:
    engine::Routine Celebrate();
    bool celebrating_ = false;
};

} // namespace game
