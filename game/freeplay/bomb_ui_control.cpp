/*
 * Runs a button's cool-down as a fill tween and derives the counter's number from the fill.
 * onUpdate mirrors the filler into currentFillAmount, which Countdown samples every half second,
 * so the text follows the tween and keeps no time of its own.
 */
#include "game/freeplay/bomb_ui_control.h"

#include "platform/content/content_check.h"

#include <fmt/format.h>

namespace game {

SPIDER_COMPONENT_AS(BombUIControl, "BombUIControll");

void BombUIControl::visitFields(engine::Fields& f) {
    f("counter", counter)("bombFiller", bombFiller)("hide", hide)("delayDur", delayDur);
    f("maxFillAmount", maxFillAmount);
    engine::requireWithin(delayDur, 0.0f, 3600.0f, "delayDur");
}

void BombUIControl::onCreate() { instance_ = this; }

void BombUIControl::onStart() {
    remainingDuration = delayDur;
    // Empties the filler before its fill is read; a filler authored full would otherwise give a
    // remaining value of 0 and could end the countdown early.
    MakeButtonWaitForClick();
    currentFillAmount = bombFiller->fillAmount();
    startRoutine(Countdown(), "Countdown");
}

void BombUIControl::onUpdate() { currentFillAmount = bombFiller->fillAmount(); }

void BombUIControl::Fill(float from, float to) {
    engine::Image& filler = *bombFiller;
    filler.gameObject().setActive(true);
    filler.setFillAmount(from);
    engine::tweenFillAmount(filler, to, delayDur).setEase(engine::Ease::Linear).onComplete([this, to] {
        bombFiller->setFillAmount(to);
        hide->restart();
    });
}

void BombUIControl::MakeButtonWaitForClick() { Fill(0.0f, 1.0f); }

void BombUIControl::DownProgression() {
    // A fill tween still running would write to the same filler as the new one.
    engine::killAllTweens();
    Fill(1.0f, 0.0f);
}

engine::Routine BombUIControl::Countdown() {
    while (remainingDuration > 0.0f) {
        // With maxFillAmount at 10, a fill of 0.25 leaves 7.5, shown as 7.
        remainingDuration = maxFillAmount * (1.0f - currentFillAmount);
        counter->text = fmt::format("{}", static_cast<int>(remainingDuration));
        co_await engine::waitSeconds(0.5f);
    }
    counter->text = "0";
}

} // namespace game
