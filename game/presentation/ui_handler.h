#pragma once
#include "game/presentation/mode.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace game {

/// The screen flow: owns the five full-screen panels (home, gameplay, complete, fail, free play)
/// and shows exactly the one that belongs to the game state, writes the level counter, holds the
/// growth bar, and shows the tutorial hand once.
class UIHandler : public engine::Component {
public:
    Mode Gamemode = Mode::Runner;
    engine::Ref<engine::GameObject> homePanel, gameplayPanel, completePanel, levelFailPanel, freePlayPanel;
    engine::Ref<engine::GameObject> progressionPanel;
    engine::Ref<engine::TweenAnimation> outAnimation, inAnimation;
    engine::Ref<engine::Text> levelCounter;
    /// The growth bar: its fill is the spider's progress to the next level.
    engine::Ref<engine::Image> progressionBar;
    engine::Ref<engine::TweenAnimation> barSprite;
    float delaySpeed = 0.0f;
    engine::Ref<engine::GameObject> hand;
    /// The displayed level number of this run (saved level + 1).
    int levelNo = 1;
    /// Extra wait before the free-play panel, in seconds.
    float delay = 0.0f;
    bool haveProgressionSystem = false;

    /// 1 once the tutorial hand was shown ("TutorialPlayed").
    static int TutorialPlayed();
    static void SetTutorialPlayed(int value);

    /// Bound to the home panel's play control: requests Gameplay.
    void TapToPlay();
    void DisableHand();
    /// Sets the five panels active or inactive, in the order gameplay, home, complete, fail, free play.
    void ActivatePanel(bool freeplay = false, bool gameplay = false, bool home = false, bool complete = false,
                       bool fail = false);

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onStart() override;

private:
    void OnLevelComplete();
    void Gameplay();
    void LevelFail();
    void Home();
    void FreePlay();
    engine::Routine CompleteSequence();
    engine::Routine FailSequence();
    engine::Routine FreePlaySequence();
};

} // namespace game
