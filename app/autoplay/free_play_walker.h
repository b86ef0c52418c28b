#pragma once
#include "app/autoplay/finger.h"
#include "platform/engine.h"

#include <string>
#include <vector>

/// Walks free play after a completed level as a player would, with the joystick alone: holds the
/// stick toward the nearest pedestrian or a boss the spider can eat (along the walkable ground,
/// around houses and trees), and away from a stronger boss that comes close, until nothing is
/// left to eat, the spider is beaten, or the time is up. It reads the scene as eyes would.
class FreePlayWalker {
public:
    /// What a walk came to.
    struct Report {
        int eaten = 0;      ///< pedestrians eaten
        int bosses = 0;     ///< bosses eaten
        int hits = 0;       ///< boss hits taken
        int coins = 0;      ///< coins earned in free play
        double seconds = 0; ///< game seconds from the switch to the end of the walk
        /// "freeplay: eaten P bosses B hits H coins C seconds T"; allocates the string.
        std::string line() const;
    };

    /// The longest walk, in game seconds.
    static constexpr double mostSeconds = 90.0;

    /// Starts a walk: notes what the area holds now (call on the frame after the switch).
    void begin(engine::Engine& engine);
    /// Queues this frame's stick input around anchor (screen pixels); false once the walk is over
    /// (the finger is lifted then).
    bool walk(engine::Engine& engine, Finger& finger, glm::vec2 anchor);
    const Report& report() const { return report_; }

private:
    void tally(engine::Engine& engine);
    /// The world direction to hold on the ground (x, z), zero when nothing is left to go for.
    glm::vec2 heading(engine::Engine& engine, glm::vec3 spider);

    Report report_;
    double startedAt_ = 0.0;
    int pedestriansAtStart_ = 0;
    int coinsAtStart_ = 0;
    float hitsAtStart_ = 0.0f;
    std::vector<glm::vec3> corners_;
    glm::vec3 lastPlace_{0.0f};
    double lastMovedAt_ = 0.0;
    double detourUntil_ = 0.0; ///< while set, the stick turns aside from a place it stuck on
};
