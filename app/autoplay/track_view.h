#pragma once
#include "app/autoplay/steering_planner.h"
#include "platform/engine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {
class SplineComputer;
class SplineFollower;
class Text;
} // namespace engine

namespace game {
class SpiderController;
}

/// What the player sees of the track: where the spider is, how it moves, and the things ahead of
/// it in the track's frame. It only reads the scene, the way eyes would: positions, the numbers
/// and colours on badges, whether things are still there.
class TrackView {
public:
    /// One object an eye picked out, and how to value it when it comes up. Its place and size
    /// are its collider's (else its position, with a creature's size).
    struct Seen {
        engine::GameObject* object = nullptr;
        float value = 0.0f;                  ///< fixed worth; ignored when badge is set
        const engine::Text* badge = nullptr; ///< a level badge's number: its worth follows its colour
        const char* kind = nullptr;          ///< what ends a run on contact ("hurdle", "cutter", "target")
    };
    /// An eye: adds what it picks out of the scene to the list. Eyes are asked again every
    /// second, so things spawned during the run are seen too; the same object twice is kept once.
    using Eye = std::function<void(engine::Engine&, const engine::GameObject& spider, std::vector<Seen>&)>;

    /// Worth of touching: a creature it can eat, one that would hit it, food, a speed pad or
    /// magnet, a hazard.
    static constexpr float eatableValue = 1.0f;
    static constexpr float strongerValue = -2.5f;
    static constexpr float foodValue = 0.6f;
    static constexpr float pickupValue = 0.3f;
    static constexpr float hazardValue = -12.0f;

    TrackView();
    /// Adds an eye; creature badges, food, speed pads, magnets and hazards are watched from the
    /// start.
    void addEye(Eye eye) { eyes_.push_back(std::move(eye)); }

    /// Finds the spider, its follower and track in the scene now, and looks around afresh when
    /// the scene changed or a second has passed. False while there is no spider on a track.
    bool look(engine::Engine& engine);
    /// Where the spider is and how it can move; lateralSpeed is the sideways speed at full steer
    /// (the drag of a whole screen width). Valid after look() returned true.
    SpiderMotion motion() const;
    /// The things from `behind` to `horizon` track units ahead of the spider, nearest first,
    /// into out (cleared first). O(log marks + things in range); no allocation once out is big
    /// enough.
    void thingsAhead(std::vector<TrackThing>& out, float horizon, float behind = 1.0f) const;
    /// What ends a run on contact and lies nearest where the spider was last seen by thingsAhead,
    /// no further than `within` track units along the track and beyond its reach sideways
    /// ("hurdle", "cutter", "target"), else nullptr.
    const char* hazardNear(float within) const;
    /// Reads each creature badge it picks out the wrong way round with this chance, decided once
    /// per creature from seed: a misread eatable creature looks too strong, and the other way.
    void misreadBadges(float chance, std::uint32_t seed) {
        misreadChance_ = chance;
        misreads_.seed(seed);
    }
    /// True while the follower rests at the end of an open track.
    bool atTrackEnd() const;
    /// The number on the spider's own level badge while one shows, else nullopt.
    std::optional<int> spiderLevelShown() const;
    /// The whole number a text shows ("07" is 7), if that is all it shows.
    static std::optional<int> numberIn(std::string_view text);

    engine::GameObject* spider() const { return spider_.get(); }

private:
    struct Mark {
        double along;  ///< track distance from the start
        float lateral; ///< sideways offset from the centre line
        float reach;
        float value;
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Text> badge;
        const char* kind = nullptr;
        bool misread = false;
    };
    void scan(engine::Engine& engine);
    /// mine: the spider's shown level, read the first time a badge needs it.
    float valueOf(const Mark& mark, std::optional<int>& mine) const;

    std::vector<Eye> eyes_;
    std::vector<Mark> marks_; // sorted by along
    std::unordered_set<std::uint64_t> known_;
    std::vector<Seen> seen_;
    engine::Ref<engine::GameObject> spider_;
    engine::Ref<game::SpiderController> controller_;
    engine::Ref<engine::SplineFollower> follower_;
    engine::Ref<engine::SplineComputer> track_;
    mutable engine::Ref<engine::Text> spiderBadge_;
    double nextScan_ = 0.0;
    mutable std::optional<std::pair<double, float>> lastSeenAt_; ///< along the track, sideways
    float misreadChance_ = 0.0f;
    engine::RandomSource misreads_;
};
