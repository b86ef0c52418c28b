#pragma once
// A careful player on the real level scene: level template N (the saved level key) loaded, play
// requested, and each frame the steering axis set toward the lane ahead that holds no hazard and
// no stronger creature, 60 frames a second until the follower reaches the track's end or the run
// ends. Used by the whole-level benchmark and by the test that a careful run completes a level.
#include "game/core/game_managers.h"
#include "game/level/cut_fail.h"
#include "game/level/spider_enemy.h"
#include "game/level/spider_hurdle.h"
#include "game/player/input_manager.h"
#include "game/player/spider_handler.h"
#include "platform/engine.h"
#include "platform/spline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <vector>

class CarefulPlayer {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// How a run went.
    struct Run {
        double seconds = 0;
        long frames = 0;
        game::GameState end = game::GameState::Gameplay; ///< the state the run stopped in
    };

    /// Loads the level scene with level `level` on the engine (made on the real resources folder)
    /// and plays it through. Throws when the content fails to load.
    static Run play(engine::Engine& engine, int level) {
        load(engine, level);
        CarefulPlayer player(engine);
        Run run;
        // A level at the slowest speed lasts under 130 s; the cap only guards a stuck run.
        player.playFor(run, 200.0, true);
        return run;
    }

    /// Loads the level scene with level `level` and steps its first frame. Throws when the content
    /// fails to load.
    static void load(engine::Engine& engine, int level) {
        engine.prefs().setInt("Level", level);
        engine.loadScene(1);
        if (engine.quitRequested()) throw std::runtime_error(engine.contentFailure());
        engine.step(kFrame);
    }

    /// Takes over the loaded level scene and requests play.
    explicit CarefulPlayer(engine::Engine& engine)
        : engine_(engine), carried_(engine.find("Follower")->getComponent<engine::SplineFollower>()),
          spider_(*engine.find("Spider")->getComponent<game::SpiderHandler>()) {
        // The player steers the axis directly, so the touch steering must not write it back to 0.
        engine.findObjectOfType<game::InputManager>()->setEnabled(false);
        game::GameManagers::changeGameState(game::GameState::Gameplay);
        lookOut();
    }

    /// Plays on for up to `seconds` more; with untilRunEnds it stops when the follower reaches
    /// the track's end or the run leaves Gameplay, otherwise it keeps stepping whatever happens.
    void playFor(Run& run, double seconds, bool untilRunEnds) {
        const double until = run.seconds + seconds;
        while (run.seconds < until) {
            const bool playing =
                carried_ && !carried_->atEnd() && game::GameManagers::gameState == game::GameState::Gameplay;
            if (!playing && untilRunEnds) break;
            if (playing)
                engine_.input().setAxis("Horizontal",
                                        steer(carried_->transform(), spider_.transform().localPosition().x,
                                              static_cast<int>(spider_.currentSpiderLevel)));
            engine_.step(kFrame);
            run.seconds += kFrame;
            ++run.frames;
        }
        run.end = game::GameManagers::gameState;
    }

private:
    static constexpr float kLanes[3] = {-2.5f, 0.0f, 2.5f};

    // What the careful player looks out for: hazards (level -1) and creatures.
    struct Thing {
        engine::Ref<engine::GameObject> object;
        glm::vec3 position;
        float halfWidth;
        int level;
    };

    // Things by the square of the ground they stand on, so a look ahead reads only what is near.
    static constexpr float kCell = 25.0f;
    static std::int64_t cellOf(int x, int z) {
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }
    static int cellIndex(float v) { return static_cast<int>(std::floor(v / kCell)); }

    void lookOut() {
        auto add = [&](engine::Component* c, float halfWidth, int level) {
            const glm::vec3 p = c->transform().position();
            cells_[cellOf(cellIndex(p.x), cellIndex(p.z))].push_back({&c->gameObject(), p, halfWidth, level});
        };
        for (auto* c : engine_.findObjectsOfType<game::SpiderEnemy>()) add(c, 0.9f, static_cast<int>(c->Level()));
        for (auto* h : engine_.findObjectsOfType<game::SpiderHurdle>()) add(h, 2.25f, -1);
        for (auto* h : engine_.findObjectsOfType<game::CutFail>()) add(h, 1.0f, -1);
    }

    // The axis that steers toward the best lane within the next 20 units.
    float steer(const engine::Transform& follower, float x, int level) const {
        float score[3] = {0, 0, 0};
        const glm::vec3 at = follower.position();
        const glm::quat back = glm::inverse(follower.rotation());
        // Every cell within 20 units (plus a thing's width) of the follower.
        for (int cx = cellIndex(at.x - 24.0f); cx <= cellIndex(at.x + 24.0f); ++cx)
            for (int cz = cellIndex(at.z - 24.0f); cz <= cellIndex(at.z + 24.0f); ++cz) {
                const auto cell = cells_.find(cellOf(cx, cz));
                if (cell == cells_.end()) continue;
                for (const Thing& t : cell->second) {
                    if (!t.object || !t.object->activeInHierarchy()) continue;
                    const glm::vec3 local = back * (t.position - at);
                    if (-local.z < -1.0f || -local.z > 20.0f) continue;
                    for (int lane = 0; lane < 3; ++lane)
                        if (std::abs(kLanes[lane] - local.x) < t.halfWidth + 0.7f)
                            score[lane] += t.level < 0 || t.level > level ? 100.0f : -1.0f;
                }
            }
        int best = 0;
        for (int lane = 0; lane < 3; ++lane) {
            score[lane] += 0.1f * std::abs(kLanes[lane] - x);
            if (score[lane] < score[best]) best = lane;
        }
        return std::clamp((kLanes[best] - x) * 2.0f, -1.0f, 1.0f);
    }

    engine::Engine& engine_;
    engine::Ref<engine::SplineFollower> carried_;
    const game::SpiderHandler& spider_;
    std::unordered_map<std::int64_t, std::vector<Thing>> cells_;
};
