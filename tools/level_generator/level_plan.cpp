#include "tools/level_generator/level_plan.h"

#include "tools/level_generator/difficulty.h"

#include "platform/engine.h"
#include "platform/spline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace levelgen {

const char* const kFoodKinds[11] = {"Grapes", "RedGrapes", "Orange",    "Lime",    "Orange_Quarter", "WaterMelon",
                                    "Brain",  "Fish",      "Pineapple", "Diamond", "Skull"};
const int kFoodCash[11] = {1, 1, 2, 2, 1, 3, 4, 3, 3, 10, 5};

namespace {

constexpr float kLanes[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kEndStretch = 60.0f; // straight track past the end marker, for the 55-unit end area
constexpr int kStraightPoints = 3;   // points of the end stretch
constexpr int kTopLevel = 29;

// std::mt19937's output is fixed by the standard; the distributions are not, so they are not used.
class Dice {
public:
    explicit Dice(unsigned seed) : g_(seed) {}
    int below(int n) { return static_cast<int>(g_() % static_cast<unsigned>(n)); }
    float unit() { return static_cast<float>(g_() >> 8) / 16777216.0f; }
    float between(float a, float b) { return a + (b - a) * unit(); }
    bool chance(float p) { return unit() < p; }

private:
    std::mt19937 g_;
};

// A curve that wanders left and right: the heading is a sum of two slow waves, wider on later levels.
// The curve bends over `length` units, then runs straight on for the end stretch along the heading
// of its last bend, so the end area (a straight piece of track in the marker's frame) lies on it.
// The end marker goes on the last point of the bends, points[size - 1 - kStraightPoints].
std::vector<glm::vec3> trackPoints(int n, float length, Dice& dice) {
    const float sway = glm::radians(std::min(14.0f + 2.0f * static_cast<float>(n), 40.0f));
    const float p1 = dice.between(140, 220), p2 = dice.between(330, 480);
    const float f1 = dice.between(0, 6.28f), f2 = dice.between(0, 6.28f);
    std::vector<glm::vec3> points{glm::vec3(0, 0, 6), glm::vec3(0, 0, 0)};
    glm::vec3 at(0.0f);
    // Even steps of about 40 units, so the last one is long enough to give a steady heading.
    const int steps = static_cast<int>(std::ceil(length / 40.0f));
    const float step = length / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        const float s = step * static_cast<float>(i);
        // The first stretch runs straight so the home screen shows the spider square on.
        const float ramp = std::clamp((s - 40.0f) / 120.0f, 0.0f, 1.0f);
        const float heading = ramp * sway * (0.65f * std::sin(s / p1 + f1) + 0.35f * std::sin(s / p2 + f2));
        at += step * glm::vec3(-std::sin(heading), 0, -std::cos(heading));
        points.push_back(glm::round(at * 10.0f) / 10.0f);
    }
    // Three points on the line through the last two keep the curve straight from the last bend
    // point on: a centripetal Catmull-Rom span between collinear neighbours is a straight line.
    const glm::vec3 end = points.back();
    const glm::vec3 ahead = glm::normalize(end - points[points.size() - 2]);
    for (int i = 1; i <= kStraightPoints; ++i)
        points.push_back(glm::round((end + ahead * (kEndStretch * static_cast<float>(i) / kStraightPoints)) * 100.0f) /
                         100.0f);
    return points;
}

// Places things along a measured curve: distance from the start, sideways offset.
class Ruler {
public:
    explicit Ruler(const std::vector<glm::vec3>& points) {
        object_ = engine::createObject("Ruler");
        spline_ = object_->addComponent<engine::SplineComputer>();
        std::vector<engine::SplinePoint> made;
        for (glm::vec3 p : points) made.push_back({p, {0, 1, 0}, 1.0f});
        spline_->setPoints(made);
    }
    ~Ruler() { engine::current().destroyImmediate(object_); }
    float length() const { return static_cast<float>(spline_->length()); }
    /// Distance from the start of the point of the curve nearest to p.
    float distanceTo(glm::vec3 p) const { return static_cast<float>(spline_->project(p)) * length(); }
    Placement at(float distance, float sideways, float height = 0.0f) const {
        const engine::SplineSample s = spline_->evaluate(distance / length());
        Placement p;
        p.position = glm::round((s.position + s.right * sideways + s.up * height) * 100.0f) / 100.0f;
        p.yaw = std::round(glm::degrees(std::atan2(-s.forward.x, -s.forward.z)) * 10.0f) / 10.0f;
        return p;
    }

private:
    engine::GameObject* object_;
    engine::SplineComputer* spline_;
};

// A fixed share of a run of picks: over any k picks, share * k of them (give or take one) say yes.
// The dice only set where in the pattern the level starts, so two levels with the same share hold
// as many of the thing, in different places.
class Share {
public:
    Share(float share, Dice& dice) : share_(share), credit_(dice.unit()) {}
    bool next() {
        credit_ += share_;
        if (credit_ < 1.0f) return false;
        credit_ -= 1.0f;
        return true;
    }

private:
    float share_, credit_;
};

int foodKind(int n, Dice& dice) {
    // Plain fruit first; the rarer, richer kinds join as the levels go on.
    const int kinds = std::min(4 + n / 2, 11);
    int kind = dice.below(kinds);
    if (kind == 9 && dice.chance(0.5f)) kind = dice.below(4); // diamonds stay rare
    return kind;
}

} // namespace

LevelPlan planLevel(int n, float lengthFactor) {
    Dice dice(0x5eed0000u + static_cast<unsigned>(n) * 7919u);
    LevelPlan plan;
    plan.number = n;
    const Difficulty tuning = difficultyOf(n);
    plan.points = trackPoints(n, tuning.length * lengthFactor, dice);
    const Ruler ruler(plan.points);
    // The play ends where the bends end: the curve is measured there (a bend is longer than its chord).
    plan.endPoint = plan.points.size() - 1 - kStraightPoints;
    plan.playLength = std::round(ruler.distanceTo(plan.points[plan.endPoint]) * 100.0f) / 100.0f;
    const bool gentle = n == 0;
    const int strongBoost = tuning.strongAbove; // later levels' strong creatures stand further above the spider

    int creatureRows = 0, slot = 0;
    bool lastWasFood = false, lastWasHazard = false;
    // From the third level on every few rows hold a hazard instead, more often later on.
    const int hazardEvery = tuning.hazardEvery;
    // From the second level on, two to four booster pickups spread over the run, the kinds in turn.
    const int pickups =
        n >= 1 ? std::max(1, static_cast<int>(std::lround((2 + std::min(n / 6, 2)) * lengthFactor))) : 0;
    int pickupsPlaced = 0;
    const float strongestAt = plan.playLength * 0.85f; // see below
    // How many rows are food lines and which hazards are hurdles or cutters follow the table row.
    Share foodLines(tuning.foodShare, dice), hurdles(tuning.hurdleShare, dice), cutters(tuning.cutterShare, dice);
    Share warmUpCompany(tuning.warmUpShare, dice); // the extra eatable creatures of the warm-up rows
    for (float d = 50.0f; d < plan.playLength - 30.0f; d += dice.between(tuning.rowGap - 4.0f, tuning.rowGap + 4.0f)) {
        // What a careful spider has grown to, with room for a few missed creatures.
        const int ladder = std::min(std::max(creatureRows - tuning.slackRows, 0) / tuning.rowsPerLevel, kTopLevel);
        ++slot;
        const bool hazardDue = hazardEvery > 0 && creatureRows >= tuning.warmUpRows && slot % hazardEvery == 0;
        const float pickupDue =
            plan.playLength * (static_cast<float>(pickupsPlaced) + 0.5f) / static_cast<float>(pickups);
        if (pickupsPlaced < pickups && !hazardDue && d >= pickupDue && std::abs(d - strongestAt) > 10.0f) {
            // A row with only the pickup in it: the other two lanes are free to pass it by.
            lastWasFood = lastWasHazard = false;
            const auto kind = static_cast<PickupKind>((n + pickupsPlaced++) % 3);
            plan.pickups.push_back({kind, ruler.at(d, kLanes[dice.below(3)])});
            continue;
        }
        if (hazardDue) {
            lastWasFood = false;
            lastWasHazard = true;
            const int pick = hurdles.next() ? 0 : cutters.next() ? 1 : 2;
            if (pick == 0) { // a hurdle over two lanes, the gap on one side
                plan.hazards.push_back(
                    {HazardKind::Hurdle, ruler.at(d, dice.chance(0.5f) ? -tuning.hurdleOffset : tuning.hurdleOffset)});
            } else if (pick == 1) {
                plan.hazards.push_back({HazardKind::Cutter, ruler.at(d, kLanes[dice.below(3)])});
            } else { // the pad's landing point is built into its template, 13 units on
                plan.hazards.push_back({HazardKind::JumpPad, ruler.at(d, kLanes[dice.below(3)])});
                d += 14.0f;
            }
            continue;
        }
        // Every level pays some coins: with no food by its middle the next free row is a line of it.
        const bool foodDue = plan.food.empty() && d > plan.playLength * 0.5f;
        if (!lastWasFood && (foodDue || foodLines.next())) { // a line of food down one lane
            lastWasFood = true;
            lastWasHazard = false;
            const float lane = kLanes[dice.below(3)];
            const int kind = foodKind(n, dice);
            const int count = 5 + dice.below(4);
            for (int i = 0; i < count; ++i)
                plan.food.push_back({kind, ruler.at(d + 3.0f * static_cast<float>(i), lane)});
            d += 3.0f * static_cast<float>(count);
            continue;
        }
        lastWasFood = false;
        // A creature row: one the careful spider can eat, stronger ones beside it. Right after a
        // hazard the row leaves a lane free, so getting round the hazard does not also mean a full
        // row; but not before the level has a full row, the group a thrown power aims at.
        const bool afterHazard = lastWasHazard && !plan.fullRows.empty();
        lastWasHazard = false;
        int strongPlaced = 0;
        const std::size_t rowStart = plan.creatures.size();
        const int safeLane = dice.below(3);
        plan.creatures.push_back({ladder, ruler.at(d, kLanes[safeLane])});
        for (int lane = 0; lane < 3; ++lane) {
            if (lane == safeLane) continue;
            if (gentle) {
                // Level 0 teaches: weaker creatures only, and one stronger on the far left late on.
                if (lane == 0 && d > plan.playLength * 0.5f && dice.chance(0.5f))
                    plan.creatures.push_back({std::min(ladder + 1, kTopLevel), ruler.at(d, kLanes[lane])});
                else if (lane != 2 && dice.chance(0.3f))
                    plan.creatures.push_back({std::max(ladder - 1, 0), ruler.at(d, kLanes[lane])});
                continue;
            }
            if (creatureRows < tuning.warmUpRows) { // a start without stronger creatures fills the bar first
                if (warmUpCompany.next()) plan.creatures.push_back({ladder, ruler.at(d, kLanes[lane])});
                continue;
            }
            if (dice.chance(tuning.strongChance)) {
                const int strong = std::min(ladder + 1 + dice.below(2) + strongBoost, kTopLevel);
                if (!afterHazard || strongPlaced++ == 0) plan.creatures.push_back({strong, ruler.at(d, kLanes[lane])});
            }
        }
        if (plan.creatures.size() - rowStart == 3) {
            glm::vec3 middle(0.0f);
            for (std::size_t k = rowStart; k < plan.creatures.size(); ++k) middle += plan.creatures[k].at.position;
            plan.fullRows.push_back(middle / 3.0f);
        }
        ++creatureRows;
    }
    // The strongest creature of the level, further up on every level: a careless spider that
    // strays into the left lane late in the run meets it.
    plan.creatures.push_back({std::min(5 + 3 * n / 4, kTopLevel), ruler.at(strongestAt, kLanes[0])});
    plan.endMarker = ruler.at(plan.playLength, 0.0f);
    return plan;
}

LevelPlan planRace(int n) {
    LevelPlan plan = planLevel(n + 2);
    plan.number = n;
    return plan;
}

ShootingPlan planShooting(int n) {
    Dice dice(0x5407u + static_cast<unsigned>(n) * 104729u);
    ShootingPlan plan;
    LevelPlan& track = plan.track;
    track.number = n;
    track.points = trackPoints(n, 380.0f + 30.0f * static_cast<float>(n), dice);
    const Ruler ruler(track.points);
    track.endPoint = track.points.size() - 1 - kStraightPoints;
    track.playLength = std::round(ruler.distanceTo(track.points[track.endPoint]) * 100.0f) / 100.0f;
    for (float d = 45.0f; d < track.playLength - 35.0f; d += dice.between(24.0f, 32.0f)) {
        const int lane = dice.below(3);
        const bool human = dice.chance(0.2f);
        plan.targets.push_back({human ? 10 : 20 + 10 * dice.below(2 + n / 2), human, ruler.at(d, kLanes[lane])});
        if (!human && dice.chance(0.4f))
            plan.targets.push_back(
                {20 + 10 * dice.below(2 + n / 2), false, ruler.at(d, kLanes[(lane + 1 + dice.below(2)) % 3])});
    }
    plan.fight = ruler.at(track.playLength, 0.0f);
    track.endMarker = plan.fight;
    return plan;
}

std::string slotList(int levels) {
    // Fog and sky by hour of day and weather: each level takes the next look of the cycle.
    struct Look {
        const char *fog, *top, *horizon, *bottom;
        int start, end;
    };
    static const Look looks[] = {
        {"#cfe3f2", "#5b93d9", "#d8e8f5", "#8a9bab", 60, 260}, {"#f6d3a8", "#6f7fcf", "#f7c99a", "#9a8070", 50, 230},
        {"#b9d7c0", "#4f9a8a", "#cfe6d4", "#6f8a70", 40, 210}, {"#e7c1d6", "#8b6fc2", "#f0cfe0", "#9a7f90", 55, 240},
        {"#9fb2c8", "#34507a", "#a9bcd2", "#56606e", 30, 180}, {"#f2e6b8", "#7fb3e6", "#f5ebc4", "#a79c78", 70, 280},
        {"#c9c2e8", "#4a4a9a", "#d4cdf0", "#6a6690", 45, 220}, {"#d9b8a0", "#a0604a", "#ecc7a8", "#7a5a4a", 35, 200},
    };
    std::string out = "[\n";
    for (int n = 0; n < levels; ++n) {
        const Look& l = looks[n % 8];
        // Every second lap of the cycle pulls the fog a little closer.
        const int closer = (n / 8) % 2 ? 15 : 0;
        out += fmt::format(R"(        {{"TrackData": "Levels/Level{}", "trackFollower": "Follower", "fogColor": "{}", )"
                           R"("skyboxMaterial": {{"top": "{}", "horizon": "{}", "bottom": "{}"}}, )"
                           R"("fogStartValue": {}, "fogEndValue": {}}}{})",
                           n, l.fog, l.top, l.horizon, l.bottom, l.start - closer, l.end - closer,
                           n + 1 < levels ? ",\n" : "\n");
    }
    return out + "      ]";
}

} // namespace levelgen
