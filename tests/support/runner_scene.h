#pragma once
#include "game/ads/bonus_gate_reward.h"
#include "game/ads/reward_ad_filter.h"
#include "game/ads/rewarded_ads.h"
#include "game/boosters/shield_boost.h"
#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/finish/bonus_chooser.h"
#include "game/player/spider_controller.h"
#include "game/player/spider_handler.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "platform/physics.h"
#include "platform/spline.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/synth_wav.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

/// A rewarded-ad source that shows every ad and grants it at once, routed by the recorded purpose
/// the way the ad manager routes a reward. Installed for its lifetime.
class GrantingAds final : public game::RewardedAds {
public:
    GrantingAds() { Install(this); }
    ~GrantingAds() override { Install(nullptr); }
    bool ShowRewardedAd() override {
        ++shown;
        switch (game::RewardAdFilter::Instance()->AdFilterType) {
        case game::AdFilterType::UpSpiderChAd:
        case game::AdFilterType::UpSpiderSpeedAd: game::GameManagers::OnRewardGranted(); break;
        case game::AdFilterType::SpiderShieldAd: game::ReferenceManager::Instance()->shieldBoost->ApplyBooster(); break;
        case game::AdFilterType::SpiderBonusAd: game::BonusChooser::Instance()->ClaimBonus(); break;
        case game::AdFilterType::SpiderBonusGateAd:
            if (game::BonusGateReward* gates = game::BonusGateReward::Current(); gates && gates->OnMainTrack())
                gates->GateBonusEnter();
            break;
        default: break;
        }
        return true;
    }
    int shown = 0;
};

/// The runner scene in small: the hub, the registry, sound, haptics, the wallet, the ad purpose,
/// formCount character forms (three unless a test says), the shield, and the spider ("Follower/Spider") carried along a
/// straight track by "Follower". Its character profile "Character" dresses the spider on the first frame.
class RunnerSceneTest : public EngineTest {
protected:
    /// Loads the scene with more root objects (JSON objects, comma-separated) and runs one frame.
    void load(const std::string& more = {}, float followSpeed = 10.0f, const std::string& walletText = "0") {
        engine_.reset();
        for (const char* clip : {"sounds/Upgrade", "sounds/SpeedUpgrade", "sounds/Booster", "sounds/EndPointEnemy"})
            writeTestWav(assets, clip, 0.1);
        std::string forms;
        for (int i = 1; i <= formCount; ++i) {
            forms += (i > 1 ? ", " : "") + std::string(R"({"insect": "templates/Form)") + std::to_string(i) +
                     R"(", "level": "SpiderLevel)" + std::to_string(i) + R"("})";
            assets.write("templates/Form" + std::to_string(i) + ".json",
                         i == brokenForm
                             // Names a scene object no scene holds: only an instance can find that out.
                             ? R"({"name": "Broken", "components": [{"type": "SplineFollower", "spline": "Nowhere"}]})"
                             : R"({"name": "Form)" + std::to_string(i) + R"(", "components": [{"type": "Animator"}]})");
        }
        assets.write("data/movement.json", R"({"type": "Movement", "moveSpeed": 10, "movementRange": {"from": 0}})");
        assets.write("data/states.json", R"({"type": "AnimatorController", "parameters": [{"name": "GamePlay"}],
          "states": [{"name": "Home"}, {"name": "GamePlay"}], "defaultState": "Home"})");
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"}]})");
        assets.write("level.json", R"({"objects": [
          {"name": "GameManagers", "components": [{"type": "GameManagers"}]},
          {"name": "RefrenceManager", "components": [{"type": "RefrenceManager", "spiderController": "Follower/Spider",
            "spiderHandler": "Follower/Spider", "shieldBoost": "Shield")" +
                                       registryFields + R"(}]},
          {"name": "AdFilter", "components": [{"type": "RewardAdFilter"}]},
          {"name": "Audio", "components": [{"type": "SoundHandler", "effectSource": "Audio/Effects",
            "upGradeClip": "sounds/Upgrade", "SpeedUpGradeClip": "sounds/SpeedUpgrade", "boosterClip": "sounds/Booster",
            "endPointEnemyClip": "sounds/EndPointEnemy"}],
           "children": [{"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": false}]}]},
          {"name": "Haptics", "components": [{"type": "ViberationManager"}]},
          {"name": "Wallet", "components": [{"type": "Text", "text": ")" +
                                       walletText + R"("},
            {"type": "CurrencyManager", "coinText": "Wallet"}]},
          {"name": "Forms", "components": [{"type": "SpiderUpgradeManager", "profiles": {"type": "InsectDataSheet",
            "spiderDataSheets": [)" + forms +
                                       R"(]}}]},
          {"name": "Character", "components": [{"type": "CharacterUpgrade")" +
                                       characterFields + R"(}]},
          {"name": "Shield", "components": [{"type": "ShieldBoost", "spiderHandler": "Follower/Spider",
            "boosterSpeed": 5, "boosterTime": 3}]},
          {"name": "Cameras", "components": [{"type": "Animator", "controller": "data/states"}]},
          {"name": "Track", "components": [{"type": "SplineComputer", "points": [{"position": [0, 0, 0]},
            {"position": [0, 0, -200]}, {"position": [0, 0, -400]}]}]},
          {"name": "Follower", "components": [{"type": "SplineFollower", "spline": "Track", "followSpeed": )" +
                                       std::to_string(followSpeed) + R"(}],
           "children": [{"name": "Spider", "components": [
             {"type": "SpiderController", "spiderBehaviours": ["data/movement"], "splineMove": "Follower",
              "cameraStateAnimator": "Cameras"},
             {"type": "SpiderHandler", "insectHolder": "Follower/Spider/Holder", "booster": "Follower/Spider/Booster",
              "upGrade": "Follower/Spider/UpGrade", "shieldParticle": "Follower/Spider/Bubble",
              "popUpCharacter": "Follower/Spider/Holder", "shakeCharacter": "Follower/Spider/Holder",
              "spinCharacter": "Follower/Spider/Holder", "levelCanvus": "Follower/Spider/Badge",
              "levelText": "Follower/Spider/Badge", "levelContainer": "Follower/Spider/Badge",
              "sPiderCanvusDataSheet": {"type": "SPiderCanvusData", "canvasPosition": [[0, 2, 0]]}},
             {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
             {"type": "SphereCollider", "radius": 0.5}],
            "children": [
             {"name": "Holder", "components": [{"type": "TweenAnimation", "id": "Spin", "autoplay": false}]},
             {"name": "Booster", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
             {"name": "UpGrade", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
             {"name": "Bubble", "active": false},
             {"name": "Badge", "components": [{"type": "Text"}, {"type": "TweenAnimation", "autoplay": false}]}]}]})" +
                                       (more.empty() ? "" : ", " + more) + "]}");
        for (auto& [key, value] : savedPrefs) engine().prefs().setInt(key, value);
        reload();
    }
    /// Loads the scene again in the same engine (what was saved stays) and runs one frame.
    void reload() {
        engine().loadScene(0);
        engine::audio().recorder()->clear();
        frames(1);
        engine::GameObject* root = engine().find("Spider");
        if (!root) {
            for (const engine::LogEntry& line : engine::Log::captured()) ADD_FAILURE() << line.text;
            throw std::runtime_error("the runner scene did not load");
        }
        spider = root->getComponent<game::SpiderHandler>();
        follower = engine().find("Follower")->getComponent<engine::SplineFollower>();
    }

    template <class T>
    T* component(const std::string& object) {
        return engine().find(object)->getComponent<T>();
    }
    /// One-shot clips played on the effect channel, oldest first.
    std::vector<std::string> effectClips() const {
        std::vector<std::string> clips;
        for (auto& r : engine::audio().recorder()->requestsFrom("Effects", engine::AudioRequestKind::OneShot))
            clips.emplace_back(r.clip);
        return clips;
    }
    std::size_t hapticPulses() const { return engine::haptics().recorder()->pulses().size(); }
    /// Runs frames for about `seconds` of game time.
    void run(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// Saved before the scene loads.
    std::vector<std::pair<std::string, int>> savedPrefs;
    /// More fields of the registry (JSON, starting with a comma).
    std::string registryFields;
    /// More fields of the "Character" profile (JSON, starting with a comma).
    std::string characterFields;
    /// How many character forms the sheet lists.
    int formCount = 3;
    /// The form (1..formCount) whose template cannot be instantiated, or 0.
    int brokenForm = 0;
    game::SpiderHandler* spider = nullptr;
    engine::SplineFollower* follower = nullptr;
};
