/*
 * Builds one complete level scene from JSON, so that track objects meet the game's own managers,
 * while sounds are read back from a recorder. load has to run first: it writes the assets, loads
 * the scene, fills the shared pointers and starts gameplay. Tests then place the spider with
 * moveSpiderTo, which runs frames, and read the outcome with clips and barAfterTweens. At the end,
 * an error in the captured log fails the test even if its own checks passed.
 */
#pragma once
#include "game/core/game_managers.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/synth_wav.h"

#include <string>
#include <vector>

/// A runner scene for track objects: hub, registry, sounds, haptics, wallet, growth bar (half
/// full), the shield booster, pooled effects, camera rig and the spider (controller, growth handler, kinematic body,
/// sphere collider) standing at the origin. Each test adds its track objects and moves the spider into them.
class TrackTest : public EngineTest {
protected:
    // trackObjects is added behind the last scene object and spiderExtra behind the spider's last
    // component, so text given for either must begin with a comma.
    void load(const std::string& trackObjects, const std::string& spiderExtra = "") {
        // Writes a sound file of 0.05 seconds for each clip the SoundHandler names below. The path
        // doubles as the name that clips() returns, such as sounds/Food.
        for (const char* clip : {"Hurdle", "Food", "EnemyEat", "HighLevel", "Jump", "Booster", "SpeedUpgrade",
                                 "Placement", "Gamefail", "BossFight"})
            writeTestWav(assets, std::string("sounds/") + clip, 0.05);
        assets.write("build.json", R"({"scenes": [{"index": 1, "name": "Level", "file": "level"}]})");
        // Both particle pools, for hits and for deaths, use this one template; it does not play on
        // its own when created.
        assets.write("effects/puff.json", R"({"name": "Puff", "components": [{"type": "ParticleSystem",
          "playOnAwake": false}, {"type": "Particle", "particle": "."}]})");
        assets.write("data/hit.json", R"({"type": "ParticleDataHolder", "particleType": "Hit",
          "particleTemplate": "effects/puff", "poolSize": 2})");
        assets.write("data/death.json", R"({"type": "ParticleDataHolder", "particleType": "Death",
          "particleTemplate": "effects/puff", "poolSize": 4})");
        assets.write("data/shake.json", R"({"type": "NoiseProfile"})");
        assets.write("data/states.json", R"({"type": "AnimatorController", "parameters": [{"name": "GamePlay"}],
          "states": [{"name": "Home"}], "defaultState": "Home"})");
        assets.write("data/movement.json", R"({"type": "Movement", "movementRange": {"from": 0}})");
        // Components refer to each other by object path, so renaming or moving an object here
        // means changing each path that leads to it. Several spider effects share the single Puff,
        // and its three character tweens share Tweens, so those objects cannot show which effect
        // was asked for. Sounds go through the child named Effects, the name that clips() filters
        // by.
        assets.write("level.json", R"({"objects": [
          {"name": "GameManagers", "components": [{"type": "GameManagers"}]},
          {"name": "RefrenceManager", "components": [{"type": "RefrenceManager", "spiderController": "Follower/Spider",
            "spiderHandler": "Follower/Spider", "uiManager": "Canvas", "cameraSateController": "CameraRig", "shieldBoost": "Shield"}]},
          {"name": "Audio", "components": [{"type": "SoundHandler", "effectSource": "Audio/Effects",
            "hurdleClip": "sounds/Hurdle", "foodClip": "sounds/Food", "enemyEatClip": "sounds/EnemyEat",
            "highLevelClip": "sounds/HighLevel", "jumpClip": "sounds/Jump", "boosterClip": "sounds/Booster",
            "SpeedUpGradeClip": "sounds/SpeedUpgrade", "position": "sounds/Placement", "fail": "sounds/Gamefail",
            "bossFight": "sounds/BossFight"}],
           "children": [{"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": false}]}]},
          {"name": "Haptics", "components": [{"type": "ViberationManager"}]},
          {"name": "Shield", "components": [{"type": "ShieldBoost", "spiderHandler": "Follower/Spider", "boosterTime": 3}]},
          {"name": "Wallet", "components": [{"type": "Text", "text": "0"}, {"type": "CurrencyManager", "coinText": "Wallet"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIHandler", "progressionBar": "Canvas/GrowthBar"}],
           "children": [{"name": "GrowthBar", "components": [{"type": "Image", "fillMethod": "Horizontal"}]}]},
          {"name": "Particles", "components": [{"type": "ParticleManager", "popupPoolers": ["data/hit", "data/death"],
            "container": "Particles"}]},
          {"name": "CameraRig", "components": [{"type": "CameraSateController", "vCamGamePlay": "CameraRig/VCam",
            "cameraBrain": "Main Camera", "myNoiseProfile": "data/shake"},
            {"type": "Animator", "controller": "data/states"}],
           "children": [{"name": "VCam", "components": [{"type": "VirtualCamera"}, {"type": "CameraNoise"}]}]},
          {"name": "Main Camera", "components": [{"type": "CameraBrain"}]},
          {"name": "Track", "components": [{"type": "SplineComputer", "points": [{"position": [0, 0, 0]},
            {"position": [0, 0, -100]}]}]},
          {"name": "Follower", "components": [{"type": "SplineFollower", "spline": "Track"}], "children": [
          {"name": "Spider", "components": [{"type": "SpiderController", "spiderBehaviours": ["data/movement"],
             "splineMove": "Follower",
             "cameraStateAnimator": "CameraRig"},
            {"type": "SpiderHandler", "currentInsect": "Follower/Spider/Model", "shieldParticle": "Follower/Spider/Shield",
             "eatParticle": "Follower/Spider/Puff", "food": "Follower/Spider/Puff", "deathParticle": "Follower/Spider/Puff",
             "booster": "Follower/Spider/Puff", "currentAnimator": "Follower/Spider/Model",
             "popUpCharacter": "Follower/Spider/Tweens", "shakeCharacter": "Follower/Spider/Tweens", "spinCharacter": "Follower/Spider/Tweens"},
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "SphereCollider", "radius": 0.5})" +
                                       spiderExtra + R"(],
           "children": [{"name": "Model", "components": [{"type": "Animator"}]}, {"name": "Shield", "active": false},
             {"name": "Puff", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
             {"name": "Tweens", "components": [{"type": "TweenAnimation", "autoplay": false}]}]}]})" +
                                       trackObjects + "]}");
        engine().loadScene(1);
        // One frame runs before the pointers are fetched and the bar is set, so what the scene
        // does in its first frame cannot overwrite the half fill.
        frames(1);
        spider = engine().find("Spider")->getComponent<game::SpiderController>();
        // The growth handler sits on the same object as the controller, so it is fetched from
        // there instead of by a second search.
        growth = spider->gameObject().getComponent<game::SpiderHandler>();
        bar = engine().find("Canvas/GrowthBar")->getComponent<engine::Image>();
        // Half full leaves room both ways: a gain to 0.75 and a loss to 0.25 can each be seen
        // without reaching an end of the bar.
        bar->setFillAmount(0.5f);
        // Comes last, so the pointers and the bar are ready when the state change reaches its
        // listeners.
        game::GameManagers::changeGameState(game::GameState::Gameplay);
    }
    /// The growth bar's fill once its tweens have run.
    float barAfterTweens() {
        // The fill moves over several frames, so reading it right after a contact could give a
        // value in between. The 12 frames advance the rest of the scene as well.
        frames(12);
        return bar->fillAmount();
    }
    /// Puts the spider at a world point (its steering keeps it on x = 0) and runs a few frames so the triggers see it.
    void moveSpiderTo(glm::vec3 at, int frameCount = 3) {
        // Sets the position at once instead of travelling, so objects between the old and new
        // place are not touched. The frames that follow are needed for the contact to be noticed.
        spider->transform().setPosition(at);
        frames(frameCount);
    }
    /// The clips played on the effect channel so far, in order.
    std::vector<std::string> clips() const {
        // Returns the full list since the scene was loaded, not just what is new since the last
        // call, so a test for silence compares against the earlier list or count.
        std::vector<std::string> out;
        for (const auto& r : engine::audio().recorder()->requestsFrom("Effects", engine::AudioRequestKind::OneShot))
            out.emplace_back(r.clip);
        return out;
    }
    void TearDown() override {
        // ADD_FAILURE records a failure without leaving the function, so each logged error is
        // reported and the base class still cleans up. A test that provokes an error on purpose
        // would therefore fail here.
        for (const engine::LogEntry& line : engine::Log::captured())
            if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
        EngineTest::TearDown();
    }
    // These pointers are null until load and belong to the scene it loaded. After engine_ is reset
    // they must not be used until load has run again, as the creature test does for each of its
    // cases.
    game::SpiderController* spider = nullptr;
    game::SpiderHandler* growth = nullptr;
    engine::Image* bar = nullptr; ///< the growth bar, half full at the start
};
