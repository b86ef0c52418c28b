#pragma once
#include <glm/glm.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace levelgen {

/// Something placed on a track: where, facing along the track (yaw in degrees about +Y).
struct Placement {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

struct CreatureSpot {
    int level; ///< 0-based growth level
    Placement at;
};

struct FoodSpot {
    int kind; ///< index into kFoodKinds
    Placement at;
};

enum class HazardKind { Hurdle, Cutter, JumpPad };

struct HazardSpot {
    HazardKind kind;
    Placement at;
};

/// Booster pickups of the track, as their templates under templates/boosters/ are named.
enum class PickupKind { SpeedPad, ShieldPickup, Magnet };

struct PickupSpot {
    PickupKind kind;
    Placement at;
};

/// One runner level: its curve and everything on it.
struct LevelPlan {
    int number = 0;
    float playLength = 0; ///< from the start to the end marker
    std::vector<glm::vec3> points;
    std::size_t endPoint = 0; ///< index of the point at the end marker; straight on past it
    std::vector<CreatureSpot> creatures;
    std::vector<FoodSpot> food;
    std::vector<HazardSpot> hazards;
    std::vector<PickupSpot> pickups;
    std::vector<glm::vec3> fullRows; ///< the middle of each creature row that fills all three lanes
    Placement endMarker;
};

/// A shooting target on a shooting level's track.
struct TargetSpot {
    int health;
    bool human; ///< can be run through
    Placement at;
};

/// One shooting level: a track without creatures, its targets and the fight at its end.
struct ShootingPlan {
    LevelPlan track;
    std::vector<TargetSpot> targets;
    Placement fight; ///< the fight area; the boss stands further on
};

/// The food kinds by value, as content names them.
extern const char* const kFoodKinds[11];
/// Coins each food kind pays.
extern const int kFoodCash[11];

/// The plan of level n: the same n always gives the same plan. Its length and how hard it is
/// follow difficultyOf(n) (difficulty.h). Creatures rise along the track one level per few
/// creature rows after a few rows of slack, so a spider that eats one creature a row (four eats
/// a level) keeps ahead of them; stronger creatures stand in the other lanes, and the level's
/// strongest, higher on every level, late in the left lane. Hazards from level 2 on (the creature row after one
/// leaves a lane free); from level 1 on a few booster
/// pickups, each alone in its row so taking it is the player's choice. lengthFactor stretches the
/// track and keeps its density: creatures, food, hazards and pickups per unit stay as they are, and
/// creature levels stop at the top form.
LevelPlan planLevel(int n, float lengthFactor = 1.0f);

/// The plan of race level n: the runner track of level n + 2 (hazards and jump pads included),
/// numbered n.
LevelPlan planRace(int n);

/// The plan of shooting level n: a shorter track with rows of targets, tougher on later levels,
/// now and then a human to run through, and the fight area where the track ends.
ShootingPlan planShooting(int n);

/// The level scene's slot list (JSON array text) for that many levels: holders "Levels/LevelN",
/// the follower "Follower", and a fog and sky that change from level to level.
std::string slotList(int levels);

} // namespace levelgen
