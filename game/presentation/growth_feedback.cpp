#include "game/presentation/growth_feedback.h"

#include "game/player/spider_handler.h"

#include <algorithm>
#include <cmath>

namespace game {

SPIDER_COMPONENT(GrowthFeedback);

void GrowthFeedback::visitFields(engine::Fields& f) {
    f("fill", fill)("trail", trail)("hurtColor", hurtColor)("trailHold", trailHold)("trailSeconds", trailSeconds);
    f("flashSeconds", flashSeconds)("countdownSeconds", countdownSeconds)("arrivalScale", arrivalScale);
    f("punchScale", punchScale)("punchSeconds", punchSeconds);
}

// A flash already running is cut short so the colour it leaves behind is always the rest colour.
// rest is this feedback's own colour slot, which holds still while its flash runs: the callback
// reads it there and keeps within its own storage, no heap per hurt.
void GrowthFeedback::Flash(engine::Graphic& graphic, const engine::Color& rest, engine::Tween& running, int flashes) {
    running.kill();
    graphic.color = rest;
    running = engine::tweenColor(graphic, hurtColor, flashSeconds / 2)
                  .setLoops(2 * flashes, engine::LoopType::Yoyo)
                  .setLink(this)
                  .onComplete([&graphic, &rest] { graphic.color = rest; });
}

void GrowthFeedback::Hurt(float from, float to) {
    if (engine::Image* bar = fill.get()) {
        if (!fillFlash_.isActive()) fillRest_ = bar->color; // mid-flash the colour is not its own
        Flash(*bar, fillRest_, fillFlash_, 2);
    }
    engine::Image* red = trail.get();
    if (!red) return;
    // A second hurt while the trail drains starts from the higher of the two old values.
    const float start = std::clamp(from, 0.0f, 1.0f);
    red->setFillAmount(trailDrain_.isActive() ? std::max(red->fillAmount(), start) : start);
    trailDrain_.kill();
    trailDrain_ = engine::tweenFillAmount(*red, std::clamp(to, 0.0f, 1.0f), trailSeconds)
                      .setDelay(trailHold)
                      .setEase(engine::Ease::InQuad)
                      .setLink(this)
                      .onComplete([red] { red->setFillAmount(0.0f); });
}

void GrowthFeedback::LevelDown(engine::Text& badge, int from, int to) {
    if (!badgeFlash_.isActive()) badgeRest_ = badge.color;
    badge_ = &badge;
    countdown_.kill();
    badge.text = SpiderHandler::LevelText(from);
    // badge_ is the badge until the next count-down, which kills this one first.
    countdown_ = engine::delayedCall(
        countdownSeconds,
        [this, to] {
            if (engine::Text* t = badge_.get()) t->text = SpiderHandler::LevelText(to);
        },
        this);
    // The badge blinks red through the count-down and one flash after it.
    const int flashes = static_cast<int>(std::ceil((countdownSeconds + flashSeconds) / flashSeconds));
    Flash(badge, badgeRest_, badgeFlash_, std::max(flashes, 2));
}

void GrowthFeedback::LevelUp(engine::Transform& form, engine::Text& badge) {
    if (countdown_.isActive() && badge_.get() == &badge) {
        countdown_.kill();
        badgeFlash_.kill();
        badge.color = badgeRest_;
    }
    punch_.kill();
    form.setLocalScale(glm::vec3(arrivalScale));
    punched_ = &form;
    punch_ =
        engine::tweenScale(form, punchScale, punchSeconds - settleSeconds())
            .setEase(engine::Ease::OutQuad)
            .setLink(this)
            // Capturing this alone keeps the callback inside its own storage: no heap per growth.
            .onComplete([this] {
                if (engine::Transform* t = punched_.get())
                    punch_ =
                        engine::tweenScale(*t, 1.0f, settleSeconds()).setEase(engine::Ease::InOutQuad).setLink(this);
            });
}

} // namespace game
