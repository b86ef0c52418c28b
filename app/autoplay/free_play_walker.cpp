/*
 * Steers the spider through free play by stick and keeps a running report. A walk starts with
 * begin, which stores the baselines that tally subtracts from; after that walk runs once a frame
 * until it returns false. Each call refreshes the report, asks heading for a ground direction,
 * swaps in a sidestep when the spider has stalled, and drags the finger that way. A zero direction
 * is the shared signal that there is nowhere to go.
 */
#include "app/autoplay/free_play_walker.h"

#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/economy/currency_manager.h"
#include "game/freeplay/area_boss.h"
#include "game/freeplay/free_play_health_system.h"
#include "game/freeplay/pedestrian.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "platform/navigation.h"

#include <fmt/format.h>

#include <limits>

namespace {

// A stronger boss this close (ground distance) is run from.
constexpr float dangerDistance = 11.0f;
// How far the finger moves from where it touched down: past the stick's 120 px, full deflection.
constexpr float stickPixels = 160.0f;
// Standing this long in one place while holding the stick means something is in the way.
constexpr double stuckSeconds = 0.6;
// With a stall from second 10.0, the sidestep starts just after 10.6 and lasts until about 11.4.
constexpr double detourSeconds = 0.8;

glm::vec2 ground(glm::vec3 v) { return {v.x, v.z}; }

// Near-zero vectors give zero instead of a division by almost nothing.
glm::vec2 unit(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : glm::vec2(0.0f);
}

} // namespace

std::string FreePlayWalker::Report::line() const {
    return fmt::format("freeplay: eaten {} bosses {} hits {} coins {} seconds {:.1f}", eaten, bosses, hits, coins,
                       seconds);
}

void FreePlayWalker::begin(engine::Engine& engine) {
    report_ = Report{};
    startedAt_ = lastMovedAt_ = engine.time().time;
    detourUntil_ = 0.0;
    pedestriansAtStart_ = static_cast<int>(engine.findObjectsOfType<game::Pedestrian>().size());
    const game::CurrencyManager* wallet = game::CurrencyManager::Instance();
    coinsAtStart_ = wallet ? wallet->Coins : 0;
    const game::FreePlayHealthSystem* health = game::FreePlayHealthSystem::Instance().get();
    hitsAtStart_ = health ? health->HitCount : 0.0f;
    if (const game::SpiderController* spider = game::ReferenceManager::Instance()->spiderController.get())
        lastPlace_ = spider->transform().position();
}

// Recomputes totals from the baselines rather than adding to them, so calling it every frame
// counts nothing twice.
void FreePlayWalker::tally(engine::Engine& engine) {
    report_.eaten = pedestriansAtStart_ - static_cast<int>(engine.findObjectsOfType<game::Pedestrian>().size());
    report_.bosses = 0;
    for (const game::AreaBoss* boss : engine.findObjectsOfType<game::AreaBoss>()) report_.bosses += boss->isDead;
    if (const game::CurrencyManager* wallet = game::CurrencyManager::Instance())
        report_.coins = wallet->Coins - coinsAtStart_;
    // The difference is cut to a whole number: 2.5 reports as 2.
    if (const game::FreePlayHealthSystem* health = game::FreePlayHealthSystem::Instance().get())
        report_.hits = static_cast<int>(health->HitCount - hitsAtStart_);
    report_.seconds = engine.time().time - startedAt_;
}

// Fleeing outranks eating: goals matter only when no threat pushes the spider away. Zero means no
// goal is left.
glm::vec2 FreePlayWalker::heading(engine::Engine& engine, glm::vec3 spider) {
    const game::SpiderHandler& handler = *game::ReferenceManager::Instance()->spiderHandler;
    glm::vec2 away(0.0f);
    glm::vec3 goal(0.0f);
    float nearest = std::numeric_limits<float>::max();
    auto consider = [&](glm::vec3 p) {
        if (const float d = glm::distance(ground(p), ground(spider)); d < nearest) nearest = d, goal = p;
    };
    for (const game::AreaBoss* boss : engine.findObjectsOfType<game::AreaBoss>()) {
        if (boss->isDead) continue;
        const glm::vec3 p = boss->transform().position();
        // An equal level is enough: at level 5 a level 5 boss is a goal, while a level 6 one
        // repels within 11 units.
        if (boss->bossLevel <= handler.currentSpiderLevel) consider(p);
        else if (glm::distance(ground(p), ground(spider)) < dangerDistance) away += unit(ground(spider - p));
    }
    for (const game::Pedestrian* walker : engine.findObjectsOfType<game::Pedestrian>())
        consider(walker->transform().position());
    if (away != glm::vec2(0.0f)) return unit(away);
    if (nearest == std::numeric_limits<float>::max()) return glm::vec2(0.0f);
    // Around what stands in the way, along the walkable ground.
    glm::vec3 next = goal;
    // The first corner is skipped as the path's start; without a usable path the spider heads
    // straight for the goal.
    if (engine::navigation().findPath(spider, goal, corners_) != engine::NavPathStatus::Invalid && corners_.size() > 1)
        next = corners_[1];
    return unit(ground(next - spider));
}

bool FreePlayWalker::walk(engine::Engine& engine, Finger& finger, glm::vec2 anchor) {
    tally(engine);
    const game::SpiderController* spider = game::ReferenceManager::Instance()->spiderController.get();
    const double now = engine.time().time;
    const bool beaten = game::GameManagers::gameState == game::GameState::FreePlay;
    // A missing spider gives zero too, so the early return below protects the later dereference.
    glm::vec2 direction = spider && !beaten && report_.seconds < mostSeconds
                              ? heading(engine, spider->transform().position())
                              : glm::vec2(0.0f);
    if (direction == glm::vec2(0.0f)) {
        finger.lift(engine.input());
        return false;
    }
    const glm::vec3 here = spider->transform().position();
    // Distance is measured from the last recorded place, not the last frame, so slow movement adds
    // up to 0.3 and still counts as progress.
    if (glm::distance(ground(here), ground(lastPlace_)) > 0.3f) lastPlace_ = here, lastMovedAt_ = now;
    else if (now - lastMovedAt_ > stuckSeconds && now > detourUntil_) detourUntil_ = now + detourSeconds;
    // A quarter turn: (1, 0) becomes (0, 1).
    if (now < detourUntil_) direction = glm::vec2(-direction.y, direction.x); // a step to the side
    // Up the screen is world -Z, so the ground's (x, z) is the screen's (x, y).
    finger.point(engine.input(), anchor, anchor + direction * stickPixels);
    return true;
}
