/*
 * Runs the chosen level headless for one frame, copies the footprints of what it finds into a Map,
 * and has the Map paint them into a picture that is written as a PNG. The Map holds world-space
 * copies, so painting needs nothing from the engine. Collection order matters, because a shape
 * added later is painted over an earlier one. Creature levels count from 0 in the code, and the
 * numbers written on the picture are one higher.
 */
#include "app/level_map.h"

#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/map_picture.h"
#include "app/scene_start.h"

#include "game/boosters/apply_shield.h"
#include "game/boosters/magnet.h"
#include "game/boosters/speed_booster.h"
#include "game/finish/end_point_collectable.h"
#include "game/finish/end_point_updater.h"
#include "game/level/cut_fail.h"
#include "game/level/food.h"
#include "game/level/jump.h"
#include "game/level/level_handler.h"
#include "game/level/spider_enemy.h"
#include "game/level/spider_hurdle.h"
#include "game/player/spider_controller.h"

#include "platform/backend/sdl.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/spline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using Rgb = MapPicture::Rgb;

// The scene that holds the runner levels, and its saved level key.
constexpr const char* kLevelScene = "Level";
// The largest scale used; draw() lowers it when a side would outgrow the picture. With margins and
// key taken off, 8080 pixels remain, so that happens above about 1346 world units.
constexpr float kPixelsPerUnit = 6.0f;
constexpr int kLargestSide = 8192; // longer levels are drawn smaller
constexpr int kMargin = 24, kKeyWidth = 64;
// Samples along the track, in world units.
constexpr double kTrackStep = 0.5;

const Rgb kGround{30, 42, 32}, kTrack{92, 88, 112}, kTrackMiddle{120, 116, 142}, kEndFloor{201, 162, 39};
// Hazards are almost as dark as kOutline, so they get a light edge to stand out from the ground.
const Rgb kOutline{16, 16, 16}, kFood{255, 213, 79}, kHazard{20, 20, 20}, kHazardEdge{240, 240, 240};
const Rgb kJumpPad{38, 166, 154}, kSpeedPad{0, 229, 255}, kShield{41, 98, 255}, kMagnet{255, 64, 129};
const Rgb kStart{255, 255, 255}, kKeyText{220, 220, 220};

// Level 1 green through yellow, orange and red to purple at level 30, the low levels (the ones
// most creatures have) furthest apart.
Rgb levelColour(int level) {
    // Level 0 gives hue 120 and level 1 about 87, while levels 28 and 29 lie only 3 degrees apart,
    // at 303 and 300. Adding 360 before the fmod keeps the hue from going negative, as 120 - 180
    // would. Levels outside 0 to 29 take the colour of the nearer end.
    const float step = std::sqrt(static_cast<float>(std::clamp(level, 0, 29)) / 29.0f);
    const float hue = std::fmod(120.0f - step * 180.0f + 360.0f, 360.0f);
    const float h = hue / 60.0f, x = 1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f);
    glm::vec3 rgb = h < 1   ? glm::vec3(1, x, 0)
                    : h < 2 ? glm::vec3(x, 1, 0)
                    : h < 3 ? glm::vec3(0, 1, x)
                    : h < 4 ? glm::vec3(0, x, 1)
                    : h < 5 ? glm::vec3(x, 0, 1)
                            : glm::vec3(1, 0, x);
    // Lifts every channel into 25 to 255; level 0 comes out as 25, 255, 25.
    return Rgb(glm::round(rgb * 230.0f + 25.0f));
}

// What is drawn: trigger footprints in world x/z, coloured, in the order they are listed.
struct Shape {
    engine::ColliderShape shape;
    Rgb fill, edge;
    int label; ///< a number written on it (a creature's level as shown), or -1
};

class Map {
public:
    // Adds one shape for each collider on the object, so an object without one leaves no mark and
    // one with several is labelled on each.
    void add(engine::GameObject& object, Rgb fill, Rgb edge = kOutline, int label = -1) {
        for (engine::Collider* c : object.getComponents<engine::Collider>())
            shapes_.push_back({c->worldShape(), fill, edge, label});
    }
    // The colour takes the level counted from 0 and the label is one higher, the same pairing as
    // in the key that draw() paints.
    void addCreature(engine::GameObject& object, int level) { add(object, levelColour(level), kOutline, level + 1); }
    void addTrack(const engine::SplineComputer& curve, float width) {
        const double length = curve.length();
        Band band{{}, width};
        // The extra half step brings the last sample onto the curve's end or less than a quarter
        // unit short of it: a length of 10.3 samples up to 10.5, clamped to 1.0, while a length of
        // 10.2 stops at 10.0.
        for (double d = 0; d <= length + kTrackStep / 2; d += kTrackStep)
            band.points.push_back(curve.evaluate(std::min(d / length, 1.0)).position);
        bands_.push_back(std::move(band));
    }
    void addFloor(const engine::MeshRenderer& floor) { floors_.push_back(floor.worldMatrix()); }
    void setStart(glm::vec3 at) { start_ = at; }

    MapPicture draw() const {
        // The bounds start inside out, so the first point sets both corners.
        glm::vec2 low(1e30f), high(-1e30f);
        auto grow = [&](glm::vec3 p, float r) {
            low = glm::min(low, glm::vec2(p.x, p.z) - r);
            high = glm::max(high, glm::vec2(p.x, p.z) + r);
        };
        for (const Band& b : bands_)
            for (glm::vec3 p : b.points) grow(p, b.width / 2);
        // The length of the half extents reaches a box's corners however it is rotated, so the
        // corners need not be worked out here.
        for (const Shape& s : shapes_) grow(s.shape.position, glm::length(s.shape.halfExtents) + s.shape.radius);
        // Still inside out means no track point or trigger was added; a zero extent keeps the
        // sizes below finite, and the 1.0 in the scale avoids a division by zero.
        if (low.x > high.x) low = high = glm::vec2(0);
        const glm::vec2 extent = high - low;
        // A level 2000 units long gets 8080 / 2000 = 4.04 pixels a unit instead of 6, and so a
        // height of 8080 + 48 = 8128.
        const float scale = std::min(kPixelsPerUnit, static_cast<float>(kLargestSide - 2 * kMargin - kKeyWidth) /
                                                         std::max({extent.x, extent.y, 1.0f}));
        const int width = kKeyWidth + 2 * kMargin + static_cast<int>(std::ceil(extent.x * scale));
        // The key's 30 rows of 12 pixels need 360 plus the margins, so even a short level gets 408
        // pixels.
        const int height = std::max(2 * kMargin + static_cast<int>(std::ceil(extent.y * scale)), 30 * 12 + 2 * kMargin);
        // Ahead (-z) is up and right (+x) is right, as the player sees the track.
        auto px = [&](glm::vec3 p) {
            return glm::vec2(static_cast<float>(kKeyWidth + kMargin), static_cast<float>(kMargin)) +
                   (glm::vec2(p.x, p.z) - low) * scale;
        };
        MapPicture picture(width, height, kGround);
        // All bands are filled before any middle line, so where tracks cross no band hides
        // another's middle.
        for (const Band& b : bands_)
            for (glm::vec3 p : b.points) picture.disc(px(p), b.width / 2 * scale, kTrack);
        for (const Band& b : bands_)
            for (glm::vec3 p : b.points) picture.disc(px(p), 0.15f * scale, kTrackMiddle);
        for (const glm::mat4& m : floors_) {
            // The floor is taken as a box of side 1 in its own space; the world matrix gives the
            // corners their size, turn and place, and px() drops the height.
            auto corner = [&](float x, float z) { return px(glm::vec3(m * glm::vec4(x, 0, z, 1))); };
            picture.quad({corner(-0.5f, -0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f), corner(-0.5f, 0.5f)},
                         kEndFloor);
        }
        for (const Shape& s : shapes_) {
            const glm::vec2 c = px(s.shape.position);
            if (s.shape.kind == engine::ShapeKind::Box) {
                const glm::vec3 h = s.shape.halfExtents;
                auto corner = [&](float x, float z) {
                    return px(s.shape.position + s.shape.rotation * glm::vec3(x, 0, z));
                };
                const std::array<glm::vec2, 4> outer = {corner(-h.x, -h.z), corner(h.x, -h.z), corner(h.x, h.z),
                                                        corner(-h.x, h.z)};
                picture.quad(outer, s.edge);
                std::array<glm::vec2, 4> inner = outer;
                // Pulls each corner up to 1.5 pixels towards the centre, which leaves the edge
                // colour as a rim. A shallow box moves less: a half depth of 0.25 at 6 pixels a
                // unit gives 0.75. The tiny offset keeps normalize from dividing by zero when a
                // corner falls on the centre.
                for (glm::vec2& p : inner)
                    p += glm::normalize(c - p + glm::vec2(1e-6f)) * std::min(1.5f, h.z * scale / 2);
                picture.quad(inner, s.fill);
            } else {
                // Every kind but a box becomes a circle of its radius. Under 1.5 pixels the fill's
                // radius turns negative, and disc() raises it to half a pixel.
                picture.disc(c, s.shape.radius * scale, s.edge);
                picture.disc(c, s.shape.radius * scale - 1.5f, s.fill);
            }
        }
        // Numbers wait for a second pass so that no neighbouring shape covers them.
        for (const Shape& s : shapes_)
            if (s.label >= 0) {
                const int digits = static_cast<int>(std::to_string(s.label).size());
                const glm::vec2 c = px(s.shape.position);
                // The last digit has no gap after it, so n digits are 4n - 1 pixels wide: two take
                // 7 by 5, and their top left goes 3.5 left and 2.5 up from the centre before
                // rounding.
                picture.number(s.label, glm::ivec2(glm::round(c - glm::vec2(digits * 4 - 1, 5) / 2.0f)), 1, kOutline);
            }
        if (start_) {
            picture.disc(px(*start_), 1.2f * scale, kOutline);
            picture.disc(px(*start_), 1.2f * scale - 1.5f, kStart);
        }
        // The key: a swatch for each level from 1 at the bottom to 30 at the top, every fifth numbered.
        for (int level = 0; level < 30; ++level) {
            // Level 29 starts 24 + 360 = 384 pixels above the bottom edge, which in the smallest
            // picture, 408 high, is exactly the top margin.
            const int top = height - kMargin - (level + 1) * 12;
            picture.quad({glm::vec2(8, top), glm::vec2(24, top), glm::vec2(24, top + 10), glm::vec2(8, top + 10)},
                         levelColour(level));
            if (level == 0 || (level + 1) % 5 == 0) picture.number(level + 1, {28, top + 1}, 2, kKeyText);
        }
        return picture;
    }

private:
    struct Band {
        std::vector<glm::vec3> points;
        float width;
    };
    std::vector<Band> bands_;
    std::vector<glm::mat4> floors_;
    std::vector<Shape> shapes_;
    // Stays empty when the scene has no SpiderController; no start mark is drawn then.
    std::optional<glm::vec3> start_;
};

} // namespace

// Needs cl.levelMap to hold a value, since it is dereferenced without a test; main() calls this
// only when it does.
int drawLevelMap(const CommandLine& cl) {
    engine::EngineSettings settings = headlessSettings(cl);
    settings.prefsFile.clear(); // a designer's look at a level touches no save
    engine::Engine engine(settings);
    engine::Log::setSink(&engine::Log::printToStdout);
    // The level is chosen through its saved key, so this has to come before the scene loads.
    engine.prefs().setInt(kLevelScene, *cl.levelMap);
    if (!loadFirstScene(engine, kLevelScene)) return 2;
    engine.step(1.0f / static_cast<float>(cl.fps)); // the level is placed by its first frame
    if (engine.quitRequested()) return engine.exitCode();
    const auto handlers = engine.findObjectsOfType<game::LevelHandler>();
    // Comparing the handler's own number with the one asked for stops a different level from being
    // drawn under the wrong number.
    if (handlers.empty() || handlers.front()->levelNo != *cl.levelMap) {
        std::printf("error: level %d is not one of the %zu levels of the \"%s\" scene\n", *cl.levelMap,
                    handlers.empty() ? std::size_t{0} : handlers.front()->levels.size(), kLevelScene);
        return 2;
    }

    Map map;
    for (engine::TrackRibbon* ribbon : engine.findObjectsOfType<engine::TrackRibbon>())
        if (auto* curve = ribbon->gameObject().getComponent<engine::SplineComputer>())
            map.addTrack(*curve, ribbon->width);
    for (game::EndPointUpdater* end : engine.findObjectsOfType<game::EndPointUpdater>())
        for (engine::MeshRenderer* floor : end->gameObject().getComponentsInChildren<engine::MeshRenderer>())
            if (floor->drawn() && floor->primitive == engine::Primitive::Box) map.addFloor(*floor);
    // From here the order of the loops is the painting order: food lies lowest, then pads and
    // pickups, then hazards, with creatures on top.
    for (auto* food : engine.findObjectsOfType<game::Food>()) map.add(food->gameObject(), kFood);
    for (auto* pad : engine.findObjectsOfType<game::SpeedBooster>()) map.add(pad->gameObject(), kSpeedPad);
    for (auto* shield : engine.findObjectsOfType<game::ApplyShield>()) map.add(shield->gameObject(), kShield);
    for (auto* magnet : engine.findObjectsOfType<game::Magnet>()) map.add(magnet->gameObject(), kMagnet);
    for (auto* jump : engine.findObjectsOfType<game::Jump>()) map.add(jump->gameObject(), kJumpPad);
    for (auto* hurdle : engine.findObjectsOfType<game::SpiderHurdle>())
        map.add(hurdle->gameObject(), kHazard, kHazardEdge);
    for (auto* cutter : engine.findObjectsOfType<game::CutFail>()) map.add(cutter->gameObject(), kHazard, kHazardEdge);
    for (auto* creature : engine.findObjectsOfType<game::SpiderEnemy>())
        map.addCreature(creature->gameObject(), static_cast<int>(creature->Level()));
    for (auto* creature : engine.findObjectsOfType<game::EndPointCollectable>())
        map.addCreature(creature->gameObject(), static_cast<int>(creature->LevelAI()));
    if (const auto spiders = engine.findObjectsOfType<game::SpiderController>(); !spiders.empty())
        map.setStart(spiders.front()->transform().position());

    const MapPicture picture = map.draw();
    std::string error;
    if (!engine::writePng(cl.levelMapFile, picture.width(), picture.height(), picture.rgba(), error)) {
        std::printf("error: %s\n", error.c_str());
        return 2;
    }
    std::printf("level map: level %d, %dx%d pixels, %s\n", *cl.levelMap, picture.width(), picture.height(),
                cl.levelMapFile.c_str());
    return 0;
}
