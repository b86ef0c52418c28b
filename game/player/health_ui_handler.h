#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace game {

/// The world-space badge above creatures, bosses and enemies: a two-digit number, a caption, an
/// optional health bar, green when the spider can eat its owner and red when not (blue and
/// vermilion with the colour-blind palette), and, unless the player turned it off, a mark that
/// says the same without colour: a check for eat, a cross for avoid.
class HealthUIHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::GameObject> _healthBarAnimation;
    engine::Ref<engine::TweenAnimation> healthAnimation;
    engine::Ref<engine::Text> levelTextCount;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> _healthFill;
    engine::Ref<engine::Transform> cam;
    /// The colour-free mark beside the number, and what it shows for eat and for avoid.
    engine::Ref<engine::Text> cueMark;
    std::string eatMark = "\u2713";
    std::string avoidMark = "\u2717";

    /// Shows level with two digits ("07") and pops the badge.
    void SetLevel(int level);
    /// Both texts green when the spider can eat the owner, red when not; the mark to match.
    void UpdateColor(bool canUpdate);
    /// Colours and marks the badge again as it was last told, under the player's current
    /// settings; nothing before the first UpdateColor.
    void RefreshColor();
    /// Tweens the bar's fill to amount (kept within 0..1).
    void UpdateBar(float amount, float duration);
    void DisableUI();
    void Initialize();
    /// Tilts the badge back 45 degrees and turns it to face the camera looking down the track.
    void CheckDirection();
    void LookAtCamera(engine::Transform& camera);
    void UpdateLook();
    void Rotate(float X);

    /// Two digits for numbers below 10 ("07"), the plain number otherwise.
    static std::string TwoDigits(int number);

    void visitFields(engine::Fields& f) override;

private:
    enum class Told { Nothing, CanEat, CannotEat };
    Told told_ = Told::Nothing;
    // The settings the badge was last drawn with: told the same under the same ones, it stays.
    bool drawnShapeCue_ = false;
    bool drawnPalette_ = false;
};

} // namespace game
