/*
 * Plans bonus tracks and picks where a runner level's entry gate stands, then writes both as JSON.
 * The plan's points become a temporary engine spline, Measure, which turns a distance along the
 * curve and a sideways offset into a world placement, and a position back into a distance. Both
 * planning functions work through it, so they need a running engine. The ContentWriter methods at
 * the end reuse the tree built by levelJson and alter it by position, so they depend on the order
 * of its children.
 */
#include "tools/level_generator/bonus_content.h"

#include "tools/level_generator/content_writer.h"

#include "platform/engine.h"
#include "platform/spline.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

constexpr float kLanes[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kGateClearance = 7.0f; // track units kept free before and after a gate
constexpr float kBonusLength = 300.0f;
constexpr float kExitBeforeEnd = 25.0f;
// Rich food kinds (indices into kFoodKinds): pineapple, fish, brain, diamond.
constexpr int kRichFood[4] = {8, 7, 6, 9};

// A measured curve through the plan's points, in the engine's own arc-length sampling.
class Measure {
public:
    explicit Measure(const std::vector<glm::vec3>& points) : object_(engine::createObject("Measure")) {
        curve_ = object_->addComponent<engine::SplineComputer>();
        std::vector<engine::SplinePoint> made;
        for (glm::vec3 p : points) made.push_back({p, {0, 1, 0}, 1.0f});
        curve_->setPoints(made);
    }
    // Measure owns its object in the engine and removes it here. Copying is deleted because two
    // copies would destroy the same object.
    ~Measure() { engine::current().destroyImmediate(object_); }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    float length() const { return static_cast<float>(curve_->length()); }
    // project yields a fraction of the curve and evaluate takes one; both methods convert by the
    // full length, so callers deal in track units only.
    float along(glm::vec3 p) const { return static_cast<float>(curve_->project(p)) * length(); }
    // The curve must be longer than zero, since its length is the divisor. Yaw is 0 for a track
    // heading to -z and 90 for one heading to -x.
    Placement at(float distance, float sideways) const {
        const engine::SplineSample s = curve_->evaluate(distance / length());
        Placement p;
        p.position = glm::round((s.position + s.right * sideways) * 100.0f) / 100.0f;
        p.yaw = std::round(glm::degrees(std::atan2(-s.forward.x, -s.forward.z)) * 10.0f) / 10.0f;
        return p;
    }

private:
    engine::GameObject* object_;
    engine::SplineComputer* curve_;
};

} // namespace

// n must not be negative, as its remainder helps to index kRichFood.
BonusTrackPlan planBonusTrack(int n) {
    BonusTrackPlan plan;
    LevelPlan& track = plan.track;
    track.number = n;
    // A slow S of its own width and phase per track.
    const float sway = 6.0f + 3.0f * static_cast<float>(n % 3);
    const float phase = 1.3f * static_cast<float>(n);
    track.points = {glm::vec3(0, 0, 6), glm::vec3(0, 0, 0)};
    for (float z = 40.0f; z <= kBonusLength; z += 40.0f) {
        // Subtracting the sine at z = 0 makes the bends start from x = 0, where the straight start
        // ends. For n = 3, sway is 6 and phase 3.9, so z = 40 gives -5.8 + 4.1 = -1.7.
        const float x = sway * std::sin(z / 70.0f + phase) - sway * std::sin(phase);
        track.points.push_back(glm::round(glm::vec3(x, 0, -z) * 10.0f) / 10.0f);
    }
    track.endPoint = track.points.size() - 1;
    const Measure measure(track.points);
    track.playLength = std::round(measure.length() * 100.0f) / 100.0f;
    const float exitAt = track.playLength - kExitBeforeEnd;
    // Rows of rich food down every lane, and every third row creatures of the first form, which
    // every spider eats: a bonus track only pays.
    int row = 0;
    // A food row reaches 6 units past its start, so at least 9 units stay free before the exit
    // gate.
    for (float d = 25.0f; d < exitAt - 15.0f; d += 16.0f, ++row) {
        if (row % 3 == 2) {
            // The parity test fills one or two lanes, never three: for n = 1, row 2 has only the
            // middle creature and row 5 the outer two.
            for (int lane = 0; lane < 3; ++lane)
                if ((lane + row + n) % 2 == 0) track.creatures.push_back({0, measure.at(d, kLanes[lane])});
            continue;
        }
        // For n = 1, row 0 takes index 1 (kind 7), row 1 index 2 (kind 6) and row 3 index 0 (kind
        // 8).
        const int kind = kRichFood[(row + n) % 4];
        for (int lane = 0; lane < 3; ++lane)
            for (int i = 0; i < 3; ++i)
                track.food.push_back({kind, measure.at(d + 3.0f * static_cast<float>(i), kLanes[lane])});
    }
    plan.exitGate = measure.at(exitAt, 0.0f);
    track.endMarker = measure.at(track.playLength, 0.0f);
    return plan;
}

std::optional<Placement> entryGateOf(const LevelPlan& plan) {
    if (plan.number % 3 != 1) return std::nullopt;
    const Measure measure(plan.points);
    std::vector<float> taken;
    for (const CreatureSpot& c : plan.creatures) taken.push_back(measure.along(c.at.position));
    for (const FoodSpot& f : plan.food) taken.push_back(measure.along(f.at.position));
    for (const HazardSpot& h : plan.hazards) {
        taken.push_back(measure.along(h.at.position));
        // The 13 must match the Target offset in the JumpPad template that writeShared writes.
        if (h.kind == HazardKind::JumpPad) taken.push_back(taken.back() + 13.0f); // where the jump lands
    }
    for (const PickupSpot& p : plan.pickups) taken.push_back(measure.along(p.at.position));
    std::sort(taken.begin(), taken.end());
    const float from = plan.playLength / 3.0f, to = plan.playLength * 2.0f / 3.0f;
    for (std::size_t i = 0; i + 1 < taken.size(); ++i) {
        // With a play length of 300 the second third runs from 100 to 200. Objects at 90 and 112
        // give a clamped gap from 93 to 112, 19 wide, and the gate stands at 102.5. The clamp and
        // the width test together keep the gate from standing before the second third.
        const float gapStart = std::max(taken[i], from - kGateClearance);
        const float gapEnd = taken[i + 1];
        // The distances are sorted, so later gaps would end further on still.
        if (gapEnd > to + kGateClearance) break;
        if (gapEnd - gapStart >= 2.0f * kGateClearance) return measure.at(0.5f * (gapStart + gapEnd), 0.0f);
    }
    // No gap wide enough: the gate stands at the start of the second third all the same.
    return measure.at(from, 0.0f);
}

namespace {

using json = nlohmann::ordered_json;

// To the hundredth, as the short decimals they are (not as float noise).
double hundredths(float x) { return std::round(static_cast<double>(x) * 100.0) / 100.0; }

json gateAt(const char* kind, const Placement& at) {
    return {
        {"name", kind},
        {"template", std::string("templates/portals/") + kind},
        {"position", json::array({hundredths(at.position.x), hundredths(at.position.y), hundredths(at.position.z)})},
        {"rotation", json::array({0, hundredths(at.yaw), 0})}};
}

// A gate spanning the whole track, so no lane passes it by; its label floats over the beam.
json gateTemplate(const char* name, bool entry, const char* label, const json& glow) {
    // The trigger is 7.5 wide, which takes in the lane centres at -2.5 and 2.5 with 1.25 to spare
    // on each side.
    return {
        {"name", name},
        {"components",
         json::array(
             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {7.5, 3.0, 0.6}}, {"center", {0, 1.5, 0}}},
              {{"type", "BonusLevelGates"}, {"collider", "."}, {"visual", "Visual"}, {"isPortalEnterGate", entry}}})},
        {"children",
         json::array(
             {{{"name", "Visual"},
               {"children",
                json::array(
                    {{{"template", "templates/looks/Gate"}, {"name", "Frame"}},
                     {{"name", "Portal"},
                      {"position", {0, 1.35, 0}},
                      {"components", json::array({{{"type", "MeshRenderer"},
                                                   {"primitive", "Box"},
                                                   {"color", glow},
                                                   {"scale", {4.8, 2.5, 0.05}},
                                                   {"castShadows", false}}})}},
                     {{"name", "Label"},
                      {"position", {0, 3.6, 0}},
                      {"components", json::array({{{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
                                                  {{"type", "RectTransform"}, {"sizeDelta", {4.0, 1.0}}},
                                                  {{"type", "NameLookAt"}}})},
                      {"children",
                       json::array({{{"name", "Text"},
                                     {"components", json::array({{{"type", "RectTransform"}, {"sizeDelta", {4.0, 1.0}}},
                                                                 {{"type", "Text"},
                                                                  {"text", label},
                                                                  {"fontSize", 0.8},
                                                                  {"color", "#ffffff"},
                                                                  {"outline", "#1c1622"}}})}}})}}})}}})}};
}

} // namespace

void ContentWriter::writeBonusShared() const {
    writeJson("templates/portals/EntryGate", gateTemplate("EntryGate", true, "BONUS", {0.3, 1.0, 0.88, 0.45}));
    writeJson("templates/portals/ExitGate", gateTemplate("ExitGate", false, "EXIT", {1.0, 0.85, 0.3, 0.45}));
}

void ContentWriter::writeBonusTrack(const BonusTrackPlan& plan) const {
    json level = levelJson(plan.track, "Bonus");
    // No end area on a bonus track: its exit gate leads back to the runner track.
    level["components"][0].erase("endPointLocation");
    json& children = level["children"];
    // The last child is the EndMarker, because levelJson adds nothing after it for the Bonus
    // prefix. It has to go before the gates are appended, or the wrong child would be removed.
    children.erase(children.end() - 1);
    // Walks to Track, then Ribbon, then its TrackRibbon component, by index.
    children[0]["children"][0]["components"][1]["color"] = "#b8860b";
    children.push_back({{"name", "Gates"}, {"children", json::array({gateAt("ExitGate", plan.exitGate)})}});
    writeLevelFile("levels/Bonus" + std::to_string(plan.track.number), level);
}

// Appends no Gates child at all when the level has no gate.
void ContentWriter::addEntryGate(json& level, const LevelPlan& plan) {
    if (const std::optional<Placement> gate = entryGateOf(plan))
        level["children"].push_back({{"name", "Gates"}, {"children", json::array({gateAt("EntryGate", *gate)})}});
}

} // namespace levelgen
