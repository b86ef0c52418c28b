/*
 * Decides on each call whether to tap the power button, and taps it at most once. The checks run
 * from the power system's own state, through the button, to the nearest enemy group. Only when
 * that group passes the tests of distance, direction and strength is the button's screen point
 * worked out and handed to the finger. The group is then remembered, so later calls pass it over
 * while it stays the nearest.
 */
#include "app/autoplay/power_thrower.h"

#include "game/freeplay/power_system.h"
#include "game/level/spider_base.h"
#include "game/player/spider_handler.h"
#include "platform/ui.h"

#include <limits>

// A group worth an egg holds a creature the spider cannot eat: the others it eats on its way.
bool PowerThrower::holdsTooStrong(engine::Engine& engine, const game::PowerSystem& powers, glm::vec3 group) {
    // The player is dereferenced without a test here, so the caller must have checked it first, as
    // throwIfDue does.
    const game::SpiderHandler* spider = powers.player->gameObject().getComponent<game::SpiderHandler>();
    if (!spider) return false;
    for (const game::SpiderBase* creature : engine.findObjectsOfType<game::SpiderBase>())
        if (glm::distance(creature->transform().position(), group) < groupRadius &&
            creature->Level() > spider->currentSpiderLevel)
            return true;
    return false;
}

bool PowerThrower::throwIfDue(engine::Engine& engine, Finger& finger) {
    game::PowerSystem* powers = engine.findObjectOfType<game::PowerSystem>();
    if (!powers || powers->Disabled() || !powers->currentPower || powers->PowerCount() <= 0 || !powers->player)
        return false;
    engine::GameObject* button = powers->powerButton ? &powers->powerButton->gameObject() : nullptr;
    if (!button || !button->activeInHierarchy() || !powers->powerButton->isInteractable()) return false;
    // The group the power would aim at: the nearest one, as the power system picks it.
    const engine::Transform& spider = *powers->player;
    engine::GameObject* target = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (engine::GameObject* base : engine.findAllWithTag("EnemyBase")) {
        const float distance = glm::distance(spider.position(), base->transform().position());
        if (distance < best) {
            best = distance;
            target = base;
        }
    }
    // Only the nearest group is judged: with one at 10 units and another at 30, nothing is thrown,
    // because 10 is below the minimum.
    if (!target || target == thrownAt_.get() || best < nearest || best > farthest) return false;
    const glm::vec3 toTarget = target->transform().position() - spider.position();
    if (glm::dot(toTarget, spider.forward()) <= 0.0f) return false; // behind: it has been passed
    if (!holdsTooStrong(engine, *powers, target->transform().position())) return false;
    const std::optional<glm::vec2> at = engine::widgetScreenPoint(*button);
    if (!at) return false;
    finger.tap(engine.input(), *at);
    // Set only after the tap, so a group turned down earlier stays open for later frames.
    thrownAt_ = target;
    return true;
}
