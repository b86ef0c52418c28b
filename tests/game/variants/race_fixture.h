#pragma once
#include "game/variants/placement_holder.h"
#include "game/variants/race_end_point.h"
#include "game/variants/racer_ai.h"
#include "game/variants/racer_manager.h"
#include "tests/game/level/track_fixture.h"

#include <fmt/format.h>

#include <functional>
#include <string>

/// A race on the track fixture: the race speed profile "RaceSpeed", a RacerManager with `sheets`
/// race sheets of four entries, `opponents` racers "Racers/R1".. (each on its own follower, with a
/// label), the player's label, and the finish "EndPoint" at z = -60 with `spots` podium spots.
class RaceTest : public TrackTest {
protected:
    struct Race {
        int sheets = 3;
        int opponents = 3;
        int spots = 3;
        int sheetEntries = 4;
        std::string profile = "RaceSpeed";
        int testIndex = -1;         ///< the test switch's race, or -1 for off
        bool runnerProfile = false; ///< the spider carries the runner's speed profile too
        std::string extra;          ///< more scene objects, each starting with a comma
    };

    // The build list is read when the engine starts, and tests set prefs before the first load.
    void SetUp() override {
        TrackTest::SetUp();
        assets.write("build.json", R"({"scenes": [{"index": 1, "name": "Level", "file": "level"}]})");
    }

    /// Loads the race with the defaults, changed by tune first.
    void loadRace(const std::function<void(Race&)>& tune = {}) {
        Race race;
        if (tune) tune(race);
        assets.write("racers/model.json", R"({"name": "Model", "components": [{"type": "Animator"}],
          "children": [{"name": "Badge", "components": [{"type": "HealthUIHandler"}]}]})");
        assets.write("data/racespeed.json", R"({"type": "SpeedDataSheet", "speedSheet": [5, 6, 7, 8, 9]})");
        std::string sheets;
        for (int s = 0; s < race.sheets; ++s) {
            std::string entries;
            for (int e = 0; e < race.sheetEntries; ++e)
                entries +=
                    fmt::format(R"({}{{"RacerSpider": "racers/model", "Speed": {}, "AiName": "Sheet{}Racer{}"}})",
                                e ? ", " : "", 20 + s + e, s, e);
            // Named by their size too: a data asset is loaded once per engine.
            assets.write(fmt::format("data/race{}x{}.json", s, race.sheetEntries),
                         fmt::format(R"({{"type": "RaceAiSpiderDataSheet", "racerSpdierDatas": [{}]}})", entries));
            sheets += fmt::format(R"({}"data/race{}x{}")", s ? ", " : "", s, race.sheetEntries);
        }
        std::string racers, slots, labels = R"("Follower/Spider")", roots, spotList, spotObjects;
        for (int r = 1; r <= race.opponents; ++r) {
            const std::string at = fmt::format("Racers/R{}", r);
            racers += fmt::format(R"({}{{"name": "R{}", "components": [{{"type": "SplineFollower", "spline": "Track",
              "offset": [{}, 0]}}], "children": [{{"name": "Ai", "components": [
                {{"type": "RacerAi", "rigidbody": "{}/Ai", "collider": "{}/Ai", "placmentHolder": "{}/Ai",
                  "visual": "{}/Ai/Visual", "splineMove": "{}", "lerpSpeed": 2}},
                {{"type": "Rigidbody", "isKinematic": true, "useGravity": false}}, {{"type": "SphereCollider", "radius": 0.5}},
                {}],
              "children": [{{"name": "Visual"}}, {{"name": "Label", "children": [{}]}}]}}]}})",
                                  r > 1 ? ", " : "", r, 2 * r - 4, at, at, at, at, at, label(at + "/Ai", "Racer"),
                                  labelObject());
            slots += fmt::format(R"({}"{}/Ai")", r > 1 ? ", " : "", at);
            labels += fmt::format(R"(, "{}/Ai")", at);
            roots += fmt::format(R"({}"{}")", r > 1 ? ", " : "", at);
        }
        for (int s = 0; s < race.spots; ++s) {
            spotList += fmt::format(R"({}"EndPoint/S{}")", s ? ", " : "", s);
            spotObjects += fmt::format(R"({}{{"name": "S{}", "position": [{}, 2, -3]}})", s ? ", " : "", s, 3 * s);
        }
        load(fmt::format(R"(, {{"name": "RaceSpeed", "components": [{{"type": "MoveSpeedUpgrade",
            "moveSpeedSheet": "data/racespeed"}}, {{"type": "RacerPlayerSpeed"}}]}},
          {{"name": "Racers", "children": [{}]}},
          {{"name": "EndPoint", "position": [0, 0, -60], "components": [{{"type": "RaceEndPoint",
            "placementPosition": [{}], "AllAis": [{}], "jumpHight": 2, "jumpSpeed": 0.3}},
            {{"type": "BoxCollider", "isTrigger": true, "size": [20, 4, 2]}}], "children": [{}]}},
          {{"name": "PlayerLabel", "children": [{}]}},
          {{"name": "RacerManager", "components": [{{"type": "RacerManager", "raceAiSpiderDataSheets": [{}],
            "ais": [{}], "racerAis": [{}], "endPoint": "EndPoint", "moveSpeedUpgrade": "{}"{}}}]}}{})",
                         racers, spotList, roots, spotObjects, labelObject(), sheets, slots, labels, race.profile,
                         race.testIndex < 0 ? ""
                                            : fmt::format(R"(, "isTesting": true, "TestIndex": {})", race.testIndex),
                         race.extra),
             "," + label("PlayerLabel", "Player", "") +
                 (race.runnerProfile ? R"(, {"type": "MoveSpeedUpgrade", "moveSpeedSheet": "data/racespeed"})" : ""));
    }

    /// A PlacmentHolder whose label lives under `owner` (or, for the player, under PlayerLabel).
    static std::string label(const std::string& owner, const std::string& name, const std::string& under = "/Label") {
        const std::string box = owner + under;
        return fmt::format(R"({{"type": "PlacmentHolder", "Uivisual": "{}", "placement": "{}/Box/Number",
          "AiName": "{}/Box/Name", "Name": "{}"}})",
                           box, box, box, name);
    }
    static std::string labelObject() {
        return R"({"name": "Box", "children": [{"name": "Number", "components": [{"type": "Text"}]},
          {"name": "Name", "components": [{"type": "Text"}]}]})";
    }
    game::RacerAi* racer(int r) const {
        return engine::find(fmt::format("Racers/R{}/Ai", r))->getComponent<game::RacerAi>();
    }
    engine::SplineFollower* follower(int r) const {
        return engine::find(fmt::format("Racers/R{}", r))->getComponent<engine::SplineFollower>();
    }
    std::string number(const std::string& labelBox) const {
        return engine::find(labelBox + "/Box/Number")->getComponent<engine::Text>()->text;
    }
    game::RaceEndPoint* finish() const { return engine::find("EndPoint")->getComponent<game::RaceEndPoint>(); }
};
