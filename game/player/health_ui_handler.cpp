/*
 * Draws a creature's badge: its number, its eat-or-avoid colour and mark, its health bar and its
 * facing. UpdateColor remembers the last answer and the settings it was drawn with, which lets it
 * skip repeated work and lets RefreshColor redraw after a settings change. The bar, the mark and
 * the pop animation are optional and are skipped when unset.
 */
#include "game/player/health_ui_handler.h"

#include "game/presentation/player_settings.h"

#include <algorithm>

namespace game {

SPIDER_COMPONENT(HealthUIHandler);

void HealthUIHandler::visitFields(engine::Fields& f) {
    f("_container", _container)("_healthBarAnimation", _healthBarAnimation)("healthAnimation", healthAnimation);
    f("levelTextCount", levelTextCount)("levelText", levelText)("_healthFill", _healthFill)("cam", cam);
    f("cueMark", cueMark)("eatMark", eatMark)("avoidMark", avoidMark);
}

std::string HealthUIHandler::TwoDigits(int number) {
    return number < 10 ? "0" + std::to_string(number) : std::to_string(number);
}

void HealthUIHandler::SetLevel(int level) {
    levelTextCount->text = TwoDigits(level);
    if (engine::TweenAnimation* pop = healthAnimation.get()) pop->restart();
}

// Every creature's badge hears each change of the spider's level, most of them with nothing new.
void HealthUIHandler::UpdateColor(bool canUpdate) {
    const Told told = canUpdate ? Told::CanEat : Told::CannotEat;
    const bool safe = PlayerSettings::ColourBlindPalette();
    const bool shapeCue = PlayerSettings::ShapeCue();
    // The first call always draws, since told_ starts as Nothing and matches neither answer. Later
    // the settings must match too, or a palette change would leave the old colours up.
    if (told == told_ && safe == drawnPalette_ && shapeCue == drawnShapeCue_) return;
    told_ = told;
    drawnPalette_ = safe;
    drawnShapeCue_ = shapeCue;
    // Okabe and Ito's blue and vermilion stay apart for every kind of colour blindness.
    const engine::Color eat = safe ? engine::Color{0.34f, 0.71f, 0.91f, 1} : engine::Color{0, 1, 0, 1};
    const engine::Color avoid = safe ? engine::Color{0.84f, 0.37f, 0.0f, 1} : engine::Color{1, 0, 0, 1};
    const engine::Color colour = canUpdate ? eat : avoid;
    levelTextCount->color = colour;
    levelText->color = colour;
    if (engine::Text* mark = cueMark.get()) {
        mark->text = canUpdate ? eatMark : avoidMark;
        mark->color = colour;
        // Text and colour are set even while the mark is off; only its visibility follows the
        // setting.
        mark->setEnabled(shapeCue);
    }
}

void HealthUIHandler::RefreshColor() {
    // Goes through UpdateColor, so nothing is redrawn if the settings are unchanged.
    if (told_ != Told::Nothing) UpdateColor(told_ == Told::CanEat);
}

void HealthUIHandler::UpdateBar(float amount, float duration) {
    engine::Image* fill = _healthFill.get();
    if (!fill) return;
    // A killing blow can take health below zero: -20 of 100 arrives as -0.2 and empties the bar.
    const float target = std::clamp(amount, 0.0f, 1.0f);
    engine::Ref<engine::Image> bar(fill);
    engine::tweenValue(
        fill, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->setFillAmount(v); }, target, duration);
}

void HealthUIHandler::DisableUI() { _container->setActive(false); }
void HealthUIHandler::Initialize() { _healthBarAnimation->setActive(true); }

void HealthUIHandler::CheckDirection() {
    // Forward is -Z here, so tipping the face up towards the chasing camera is a positive X turn.
    const bool sameWay = glm::dot(transform().forward(), glm::vec3(0, 0, -1)) > 0.0f;
    // Adds to the current rotation, so a second call would tilt the badge another 45 degrees.
    transform().rotate(sameWay ? glm::vec3(45, 180, 0) : glm::vec3(45, 0, 0));
}

void HealthUIHandler::LookAtCamera(engine::Transform& camera) {
    cam = &camera;
    // Turns the badge once; following a moving camera takes further UpdateLook calls.
    UpdateLook();
}

void HealthUIHandler::UpdateLook() {
    if (engine::Transform* camera = cam.get()) transform().lookAt(camera->position());
}

void HealthUIHandler::Rotate(float X) {
    glm::vec3 e = transform().eulerAngles();
    // Replaces only the X angle and keeps the other two.
    transform().setEulerAngles({X, e.y, e.z});
}

} // namespace game
