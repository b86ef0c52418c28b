#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace game {

/// The skin progression on the level-complete panel: each completed level fills the silhouette of
/// the next skin by one step (the percent table says how far); the last step unlocks the skin and
/// makes the next scene the special one. A try offer unlocks the current skin at once, once per
/// scene. Progress lives in "Progress", "pcomplete", "FirstSkin" and "cSkin". It sits on the
/// complete panel, which shows once per completed level: showing it runs that level's step.
class ProgressionSystem : public engine::Component {
public:
    /// Raised when the step animation unlocks a skin (not by the try offer). Never emptied by its
    /// owner; a subscriber is dropped once it is destroyed.
    static engine::Event<> OnProgressionComplete;

    /// Silhouette fill at each step (0..1).
    std::vector<float> decreaseValues;
    /// Percentage shown at each step; its length - 1 is the number of steps per skin.
    std::vector<int> percentValue;
    engine::Ref<engine::Text> percentText;
    engine::Ref<engine::Image> progressionImg;
    engine::Ref<engine::Image> progressionBar;
    /// Skin pictures by skin index; index 0 is never shown.
    std::vector<engine::AssetRef<engine::Template>> gunSprite;
    /// Silhouette pictures by skin index.
    std::vector<engine::AssetRef<engine::Template>> bgGunSprite;
    engine::Ref<engine::Image> spriteHolder;
    engine::Ref<engine::GameObject> claimButton, Nothanks, tryButton, PercentageBar;
    /// The current skin's progression completed in this scene.
    bool progressComleted = false;
    /// The bar's fill value last set.
    float val = 0.0f;

    static int Progress();
    static void SetProgress(int value);
    static int ProgressCompleted();
    static void SetProgressCompleted(int value);
    static int FirstSkin();
    static void SetFirstSkin(int value);
    /// The skin the progression shows and works towards ("cSkin", 1 from the first set-up on).
    static int CurrentSkin();
    static void SetCurrentSkin(int value);

    /// Shows the current step and runs the one-second step animation; bound to the complete panel.
    void UpdateProgressionBar();
    /// The same, under the name the complete panel's event binds.
    void StartProgression() { UpdateProgressionBar(); }
    /// Unlocks the current skin at once and swaps the panel to the try offer's continue control.
    /// Once per scene; a running step animation is stopped first so it cannot overwrite the result.
    void TryWeapon();
    /// The try offer through an ad: no ad path yet, so nothing happens.
    void TryWeaponOnAd() {}
    /// "Progress" + 1.
    void SaveData();
    /// "Progress" and "pcomplete" back to 0.
    void ResetData();
    /// Unlocks the skin when this scene completed its progression.
    void CheckForCompletion();
    /// True while the step animation runs.
    bool Animating() const { return animating_; }

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    /// The complete panel shows: UpdateProgressionBar.
    void onEnable() override { UpdateProgressionBar(); }

private:
    bool HasTables() const;
    float Decrease(int step) const;
    int Percent(int step) const;
    void ShowStep(int step);
    void ShowSkin();
    void SetPercent(int percent);
    void UpdateSkin();
    void RevealSkin();
    engine::Routine StepAnimation();
    bool animating_ = false;
    bool tried_ = false;
};

} // namespace game
