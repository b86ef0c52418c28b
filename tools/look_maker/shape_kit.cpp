/*
 * Builds the JSON object trees that describe a look, with colours worked out as floats and written
 * as hex text. A bare node gains a renderer to become a shape, and a segment is a shape whose
 * position, scale and angles are worked out from two end points. Objects are then nested under
 * parents, and the finished tree can be walked to count what it draws.
 */
#include "tools/look_maker/shape_kit.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace looks {
namespace {

// Three decimals are plenty for a model and keep the files readable.
double tidy(float v) {
    double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    // Rounding -0.0004 gives negative zero, which compares equal to 0.0, so it is swapped for
    // plain zero.
    return r == 0.0 ? 0.0 : r;
}

Json vec(glm::vec3 v) { return Json::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

} // namespace

Rgb hsv(float hue, float saturation, float value) {
    // Adding 360 between the two fmods brings negative hues into range: -175 becomes 185, sector
    // 3.
    hue = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f);
    // c is the gap between the strongest and weakest channels, m the floor added to all three. Hue
    // 90 at full saturation and value gives x = 0.5 in sector 1, so (0.5, 1, 0).
    const float c = value * saturation, x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f)), m = value - c;
    Rgb out;
    switch (static_cast<int>(hue / 60.0f)) {
    case 0: out = {c, x, 0}; break;
    case 1: out = {x, c, 0}; break;
    case 2: out = {0, c, x}; break;
    case 3: out = {0, x, c}; break;
    case 4: out = {x, 0, c}; break;
    default: out = {c, 0, x}; break;
    }
    return {out.r + m, out.g + m, out.b + m};
}

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb shade(Rgb c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f)};
}

std::string hex(Rgb c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

Json node(const std::string& name, glm::vec3 position, glm::vec3 rotation, glm::vec3 scale) {
    Json j;
    j["name"] = name;
    // Defaults are left out, so a missing position or rotation means zero and a missing scale
    // means one.
    if (position != glm::vec3(0)) j["position"] = vec(position);
    if (rotation != glm::vec3(0)) j["rotation"] = vec(rotation);
    if (scale != glm::vec3(1)) {
        if (scale.x == scale.y && scale.y == scale.z) j["scale"] = tidy(scale.x);
        else j["scale"] = vec(scale);
    }
    return j;
}

Json shape(const std::string& name, const char* primitive, Rgb colour, glm::vec3 position, glm::vec3 scale,
           glm::vec3 rotation) {
    Json j = node(name, position, rotation, scale);
    j["components"] = Json::array({Json{{"type", "MeshRenderer"}, {"primitive", primitive}, {"color", hex(colour)}}});
    return j;
}

glm::vec3 anglesTurningUpTo(glm::vec3 direction) {
    const glm::vec3 d = glm::normalize(direction);
    // Straight down has no single shortest turn from +Y, so a fixed half turn about X is used.
    glm::quat q = glm::dot(d, glm::vec3(0, 1, 0)) < -0.9999f ? glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0))
                                                             : glm::rotation(glm::vec3(0, 1, 0), d);
    const glm::vec3 angles = glm::degrees(glm::eulerAngles(q));
    // The engine builds rotations from angles with glm's own order; check the round trip.
    const glm::vec3 back = glm::quat(glm::radians(angles)) * glm::vec3(0, 1, 0);
    if (glm::length(back - d) > 1e-3f) throw std::logic_error("euler round trip lost a rotation");
    return angles;
}

Json segment(const std::string& name, const char* primitive, Rgb colour, glm::vec3 from, glm::vec3 to,
             float thickness) {
    // The ends must differ, as a zero span has no direction. A span of 3 gets a Y scale of 1.5.
    const glm::vec3 span = to - from;
    const float length = glm::length(span);
    // Cylinders and capsules are two units tall along +Y.
    return shape(name, primitive, colour, (from + to) * 0.5f, {thickness, length * 0.5f, thickness},
                 anglesTurningUpTo(span));
}

Json& add(Json& parent, Json child) {
    // The returned reference points into this array, so adding another child to the same parent
    // can invalidate it.
    parent["children"].push_back(std::move(child));
    return parent["children"].back();
}

int shapeCount(const Json& object) {
    int n = 0;
    if (auto c = object.find("components"); c != object.end())
        for (const Json& component : *c) n += component.value("type", "") == "MeshRenderer";
    if (auto c = object.find("children"); c != object.end())
        for (const Json& child : *c) n += shapeCount(child);
    return n;
}

} // namespace looks
