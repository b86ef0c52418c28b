/*
 * Counts finished levels towards the next skin and shows the count as a filling picture, a bar and
 * a percentage. UpdateProgressionBar draws the stored step and starts StepAnimation, which fills
 * towards the next step, stores it and, at the last one, unlocks a skin through UpdateSkin and
 * raises OnProgressionComplete. TryWeapon takes a shorter way to the same unlock by stopping the
 * routine. Step, completion mark and skin index live in the prefs, so they carry over between
 * scenes.
 */
#include "game/economy/progression_system.h"

#include "game/economy/picture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

SPIDER_COMPONENT(ProgressionSystem);
SPIDER_CLICK_ACTION(ProgressionSystem, UpdateProgressionBar);
SPIDER_CLICK_ACTION_AS(ProgressionSystem, StartProgression, "GlobalEventSystem_onStartProgression");
SPIDER_CLICK_ACTION(ProgressionSystem, TryWeapon);
SPIDER_CLICK_ACTION(ProgressionSystem, TryWeaponOnAd);
SPIDER_CLICK_ACTION(ProgressionSystem, SaveData);
SPIDER_CLICK_ACTION(ProgressionSystem, ResetData);
SPIDER_CLICK_ACTION(ProgressionSystem, CheckForCompletion);

// One event serves the whole program: SceneHandler and CurrencyManager subscribe to it and then
// choose a different next scene.
engine::Event<> ProgressionSystem::OnProgressionComplete;

namespace {
constexpr const char* kStepAnimation = "StepAnimation";
} // namespace

void ProgressionSystem::visitFields(engine::Fields& f) {
    f("decreaseValues", decreaseValues)("percentValue", percentValue)("percentText", percentText);
    f("progressionImg", progressionImg)("progressionBar", progressionBar)("gunSprite", gunSprite);
    f("bgGunSprite", bgGunSprite)("spriteHolder", spriteHolder)("claimButton", claimButton)("Nothanks", Nothanks);
    f("tryButton", tryButton)("PercentageBar", PercentageBar);
}

int ProgressionSystem::Progress() { return engine::prefs().getInt("Progress"); }
void ProgressionSystem::SetProgress(int value) { engine::prefs().setInt("Progress", value); }
int ProgressionSystem::ProgressCompleted() { return engine::prefs().getInt("pcomplete"); }
void ProgressionSystem::SetProgressCompleted(int value) { engine::prefs().setInt("pcomplete", value); }
int ProgressionSystem::FirstSkin() { return engine::prefs().getInt("FirstSkin"); }
void ProgressionSystem::SetFirstSkin(int value) { engine::prefs().setInt("FirstSkin", value); }
int ProgressionSystem::CurrentSkin() { return engine::prefs().getInt("cSkin"); }
void ProgressionSystem::SetCurrentSkin(int value) { engine::prefs().setInt("cSkin", value); }

void ProgressionSystem::onCreate() {
    if (!HasTables())
        engine::Log::error(fmt::format("{}: ProgressionSystem has an empty decreaseValues or percentValue: no steps",
                                       gameObject().path()));
    // Skin numbers start at 1, so entry 0 of the picture lists is not shown. The mark makes this
    // first choice happen once.
    if (FirstSkin() == 0) {
        SetFirstSkin(1);
        SetCurrentSkin(1);
    }
    ShowSkin();
    ShowStep(Progress());
}

// Decrease and Percent do not test for an empty table, where their last index would be -1, so this
// check has to pass before either is called.
bool ProgressionSystem::HasTables() const { return !decreaseValues.empty() && !percentValue.empty(); }

// Steps past the end of a table read its last entry, so a shortened table still shows a full bar.
float ProgressionSystem::Decrease(int step) const {
    const int last = static_cast<int>(decreaseValues.size()) - 1;
    return decreaseValues[std::clamp(step, 0, last)];
}

int ProgressionSystem::Percent(int step) const {
    const int last = static_cast<int>(percentValue.size()) - 1;
    return percentValue[std::clamp(step, 0, last)];
}

void ProgressionSystem::SetPercent(int percent) {
    if (engine::Text* text = percentText.get()) text->text = fmt::format("{}%", percent);
}

void ProgressionSystem::ShowStep(int step) {
    if (!HasTables()) return; // a designer error: nothing to show
    progressionImg->setFillAmount(Decrease(step));
    // The bar runs one step ahead of the text: with percentages 0, 20, 50 and step 1, the bar
    // fills to 0.5 while the text reads 20%.
    val = static_cast<float>(Percent(step + 1)) / 100.0f;
    progressionBar->setFillAmount(val);
    SetPercent(Percent(step));
}

// A skin index past the pictures (or a damaged one below 1) starts the cycle again at 1.
void ProgressionSystem::ShowSkin() {
    if (gunSprite.empty() || bgGunSprite.empty()) return;
    int skin = CurrentSkin();
    if (skin >= static_cast<int>(gunSprite.size()) || skin < 1) {
        SetCurrentSkin(1);
        skin = 1;
    }
    ShowPicture(*spriteHolder, gunSprite[skin]);
    // The background list may be shorter than the gun list; progressionImg then keeps the picture
    // it has.
    if (skin < static_cast<int>(bgGunSprite.size())) ShowPicture(*progressionImg, bgGunSprite[skin]);
}

// Without steps there is nothing to count towards (every level would complete a skin).
void ProgressionSystem::UpdateProgressionBar() {
    if (!HasTables()) return;
    ShowStep(Progress());
    animating_ = true;
    startRoutine(StepAnimation(), kStepAnimation);
}

// The new step is stored only after the fill has finished, so a routine stopped earlier leaves the
// count unchanged.
engine::Routine ProgressionSystem::StepAnimation() {
    co_await engine::waitSeconds(0.1f);
    // UpdateSkin clears this mark right after it is set, so this branch is for a mark left
    // standing in the prefs. It shows the finished state and counts no further step.
    if (ProgressCompleted() != 0) {
        progressComleted = true;
        SetProgressCompleted(1);
        SetPercent(100);
        RevealSkin();
        animating_ = false;
        co_return;
    }
    // The frame on which t passes 1 still shows the end values; the step ends on the next.
    for (float t = 0.0f; t <= 1.0f; co_await engine::nextFrame()) {
        t += engine::time().deltaTime;
        const float c = std::clamp(t, 0.0f, 1.0f);
        const int p = Progress();
        progressionImg->setFillAmount(Decrease(p) + c * (Decrease(p + 1) - Decrease(p)));
        // Halfway from 20 to 50 percent this gives floor(20 + 0.5 * 30) = 35. Rounding down keeps
        // the text from showing the next step's number early.
        SetPercent(static_cast<int>(std::floor(Percent(p) + c * static_cast<float>(Percent(p + 1) - Percent(p)))));
    }
    animating_ = false;
    const int progress = Progress() + 1;
    SetProgress(progress);
    // At least the last step: a progress saved past it (a table shortened since) completes too.
    if (progress < static_cast<int>(percentValue.size()) - 1) co_return;
    progressComleted = true;
    SetProgressCompleted(1);
    // The unlock precedes the event, so listeners already find the new skin index and a step count
    // of 0 in the prefs.
    UpdateSkin();
    OnProgressionComplete.raise();
    SetPercent(100);
}

// The three writes form one batch, so the new skin is not stored alongside the old count. Skin 2
// at its last step becomes skin 3 at step 0; an index past the pictures is brought back to 1 by
// the next ShowSkin.
void ProgressionSystem::UpdateSkin() {
    engine::Prefs::Batch unlock(engine::prefs());
    SetCurrentSkin(CurrentSkin() + 1);
    SetProgress(0);
    SetProgressCompleted(0);
}

// Replays the animation on the holder without changing its picture, which ShowSkin set at
// creation. An index past the pictures plays nothing.
void ProgressionSystem::RevealSkin() {
    if (CurrentSkin() >= static_cast<int>(gunSprite.size())) return;
    if (engine::TweenAnimation* reveal = spriteHolder->getComponent<engine::TweenAnimation>()) reveal->restart();
}

void ProgressionSystem::TryWeapon() {
    // Each run of the code below advances the skin index, so a second click must not get through.
    if (tried_) return;
    tried_ = true;
    // The step's last write would otherwise give the newly unlocked skin a step of progress.
    stopRoutine(kStepAnimation);
    animating_ = false;
    SetProgressCompleted(1);
    progressComleted = true;
    UpdateSkin();
    SetPercent(100);
    RevealSkin();
    // Empty slots are skipped, so a scene may leave out some of these controls.
    auto show = [](engine::Ref<engine::GameObject>& object, bool on) {
        if (engine::GameObject* o = object.get()) o->setActive(on);
    };
    if (engine::Image* img = progressionImg.get()) img->gameObject().setActive(false);
    show(PercentageBar, false);
    show(claimButton, false);
    show(Nothanks, false);
    show(tryButton, true);
}

// No completion test happens here: a count past the table is displayed as its last entry, and the
// next StepAnimation completes it.
void ProgressionSystem::SaveData() { SetProgress(Progress() + 1); }

// Only the count towards the next skin restarts; the skin index stays, and the screen is not
// redrawn.
void ProgressionSystem::ResetData() {
    engine::Prefs::Batch reset(engine::prefs());
    SetProgress(0);
    SetProgressCompleted(0);
}

void ProgressionSystem::CheckForCompletion() {
    if (progressComleted) UpdateSkin();
}

} // namespace game
