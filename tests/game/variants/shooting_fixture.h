#pragma once
#include "game/economy/currency_manager.h"
#include "game/variants/firing_system.h"
#include "game/variants/shooting_controller.h"
#include "tests/game/level/track_fixture.h"

#include <fmt/format.h>

#include <functional>
#include <string>

/// A shooting stretch on the track fixture: three guns ("data/gun0".. with damage 10, 15, 20)
/// whose models "Guns/G0".. stand above the spider, the firing system "Weapon", a shooting
/// controller aiming at "Aim" 200 ahead, and whatever the test adds.
class ShootingTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        assets.write("build.json", R"({"scenes": [{"index": 1, "name": "Level", "file": "level"}]})");
    }
    struct Shooting {
        int megSize = 10;
        float fireRate = 0.25f;
        std::string extra; ///< more scene objects, each starting with a comma
    };
    void loadShooting(const std::function<void(Shooting&)>& tune = {}) {
        Shooting s;
        if (tune) tune(s);
        assets.write("shots/bullet.json", R"({"name": "Bullet", "layer": 8, "components": [
          {"type": "Bullet", "speed": 1500, "lifeTime": 2}, {"type": "Rigidbody", "useGravity": false},
          {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}]})");
        std::string guns, models;
        for (int g = 0; g < 3; ++g) {
            // Named by their sheet too: a data asset is loaded once per engine.
            const std::string asset = fmt::format("data/gun{}m{}r{}", g, s.megSize, static_cast<int>(s.fireRate * 100));
            assets.write(asset + ".json",
                         fmt::format(R"({{"type": "WeaponData", "guntype": "Pistol", "bullet": "shots/bullet",
              "dataSheet": {{"megSize": {}, "fireRate": {}, "damage": {}}}}})",
                                     s.megSize, s.fireRate, 10 + 5 * g));
            guns += fmt::format(R"({}"{}")", g ? ", " : "", asset);
            models += fmt::format(R"({}{{"name": "G{}", "position": [0, 1, -1], "components": [{{"type": "Gun",
              "firePoint": "Guns/G{}"}}]}})",
                                  g ? ", " : "", g, g);
        }
        load(fmt::format(R"(, {{"name": "Guns", "children": [{}]}},
          {{"name": "Weapon", "components": [{{"type": "FiringSystem", "weaponData": [{}], "guns": [
            "Guns/G0", "Guns/G1", "Guns/G2"], "magSize": 10}}]}},
          {{"name": "Aim", "position": [0, 1, -200]}},
          {{"name": "Shooter", "components": [{{"type": "ShootingController", "shootTarget": "Aim",
            "firingSystem": "Weapon"}}]}}{})",
                         models, guns, s.extra));
        spider->splineMove->followSpeed = 0.0f;
    }
    game::FiringSystem* weapon() const { return engine::find("Weapon")->getComponent<game::FiringSystem>(); }
    /// Bullets of the current gun in flight.
    int inFlight() const {
        const game::ObjectPooler<game::Bullet>& pool = *weapon()->pooler;
        return static_cast<int>(pool.instances.size()) - pool.freeCount();
    }
    int coins() const { return game::CurrencyManager::Instance()->CollectedCoins; }
    /// A shooting target ("AI") with a badge, on the target layer.
    static std::string target(const std::string& name, float z, int health, const std::string& more = "") {
        return fmt::format(R"(, {{"name": "{}", "layer": 9, "position": [0, 0, {}], "components": [{{"type": "AI",
          "Health": {}, "duration": 0.5, "popvalue": 0.2, "visual": "{}/Visual",
          "aiHealthSystem": {{"healthUiHandler": "{}/Badge"}}{}}}, {{"type": "SphereCollider", "isTrigger": true,
          "radius": 1, "center": [0, 1, 0]}}], "children": [{{"name": "Visual"}}, {{"name": "Badge", "components": [
          {{"type": "Text"}}, {{"type": "HealthUIHandler", "_container": "{}/Badge", "levelTextCount": "{}/Badge",
          "levelText": "{}/Badge"}}]}}]}})",
                           name, z, health, name, name, more, name, name, name);
    }
    std::string badge(const std::string& name) const {
        return engine::find(name + "/Badge")->getComponent<engine::Text>()->text;
    }
};
