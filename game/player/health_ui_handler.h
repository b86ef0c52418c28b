#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace game {

/// The world-space badge above creatures, bosses and enemies: a two-digit number, a caption, an
/// optional health bar, green when the spider can eat its owner and red when not.
class HealthUIHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::GameObject> _healthBarAnimation;
    engine::Ref<engine::TweenAnimation> healthAnimation;
    engine::Ref<engine::Text> levelTextCount;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> _healthFill;
    engine::Ref<engine::Transform> cam;

    /// Shows level with two digits ("07") and pops the badge.
    void SetLevel(int level);
    /// Both texts green when the spider can eat the owner, red when not.
    void UpdateColor(bool canUpdate);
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
};

} // namespace game
