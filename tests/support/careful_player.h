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
#include <stdexcept>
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
        engine.prefs().setInt("Level", level);
        engine.loadScene(1);
        if (engine.quitRequested()) throw std::runtime_error(engine.contentFailure());
        engine.step(kFrame);
        // The player steers the axis directly, so the touch steering must not write it back to 0.
        engine.findObjectOfType<game::InputManager>()->setEnabled(false);
        game::GameManagers::changeGameState(game::GameState::Gameplay);
        engine::Ref<engine::SplineFollower> carried(engine.find("Follower")->getComponent<engine::SplineFollower>());
        const game::SpiderHandler& spider = *engine.find("Spider")->getComponent<game::SpiderHandler>();
        const std::vector<Thing> things = lookOut(engine);
        Run run;
        // A level at the slowest speed lasts under 130 s; the cap only guards a stuck run.
        while (run.seconds < 200.0 && carried && !carried->atEnd() &&
               game::GameManagers::gameState == game::GameState::Gameplay) {
            engine.input().setAxis("Horizontal",
                                   steer(things, carried->transform(), spider.transform().localPosition().x,
                                         static_cast<int>(spider.currentSpiderLevel)));
            engine.step(kFrame);
            run.seconds += kFrame;
            ++run.frames;
        }
        run.end = game::GameManagers::gameState;
        return run;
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

    static std::vector<Thing> lookOut(engine::Engine& engine) {
        std::vector<Thing> things;
        for (auto* c : engine.findObjectsOfType<game::SpiderEnemy>())
            things.push_back({&c->gameObject(), c->transform().position(), 0.9f, static_cast<int>(c->Level())});
        for (auto* h : engine.findObjectsOfType<game::SpiderHurdle>())
            things.push_back({&h->gameObject(), h->transform().position(), 2.25f, -1});
        for (auto* h : engine.findObjectsOfType<game::CutFail>())
            things.push_back({&h->gameObject(), h->transform().position(), 1.0f, -1});
        return things;
    }

    // The axis that steers toward the best lane within the next 20 units.
    static float steer(const std::vector<Thing>& things, const engine::Transform& follower, float x, int level) {
        float score[3] = {0, 0, 0};
        const glm::quat back = glm::inverse(follower.rotation());
        for (const Thing& t : things) {
            if (!t.object || !t.object->activeInHierarchy()) continue;
            const glm::vec3 local = back * (t.position - follower.position());
            if (-local.z < -1.0f || -local.z > 20.0f) continue;
            for (int lane = 0; lane < 3; ++lane)
                if (std::abs(kLanes[lane] - local.x) < t.halfWidth + 0.7f)
                    score[lane] += t.level < 0 || t.level > level ? 100.0f : -1.0f;
        }
        int best = 0;
        for (int lane = 0; lane < 3; ++lane) {
            score[lane] += 0.1f * std::abs(kLanes[lane] - x);
            if (score[lane] < score[best]) best = lane;
        }
        return std::clamp((kLanes[best] - x) * 2.0f, -1.0f, 1.0f);
    }
};
