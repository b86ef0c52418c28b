#pragma once
#include "tools/look_maker/json_layout.h"

#include <glm/glm.hpp>

#include <string>

namespace looks {

/// A flat colour, components 0..1.
struct Rgb {
    float r = 0, g = 0, b = 0;
};
inline constexpr Rgb kWhite{0.97f, 0.97f, 0.95f}, kBlack{0.06f, 0.06f, 0.07f};

/// Hue in degrees, saturation and value 0..1.
Rgb hsv(float hue, float saturation, float value);
Rgb mix(Rgb a, Rgb b, float t);
/// Scales brightness: below 1 darker, above 1 lighter (clamped).
Rgb shade(Rgb c, float k);
std::string hex(Rgb c);

/// An empty object: a pivot or group. Rotation in degrees (applied as the engine reads it).
Json node(const std::string& name, glm::vec3 position = {}, glm::vec3 rotation = {}, glm::vec3 scale = glm::vec3(1));
/// An object drawing a unit primitive ("Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane").
Json shape(const std::string& name, const char* primitive, Rgb colour, glm::vec3 position, glm::vec3 scale,
           glm::vec3 rotation = {});
/// A cylinder or capsule of the given thickness whose ends sit at from and to.
Json segment(const std::string& name, const char* primitive, Rgb colour, glm::vec3 from, glm::vec3 to, float thickness);
/// Appends child to the object's children.
Json& add(Json& parent, Json child);
/// "Left" + part for side -1, "Right" + part for side 1.
inline std::string sideName(int side, const std::string& part) { return (side < 0 ? "Left" : "Right") + part; }
/// Number of drawn shapes in the object tree.
int shapeCount(const Json& object);

/// Euler angles in degrees that the engine turns back into the rotation taking +Y onto direction.
glm::vec3 anglesTurningUpTo(glm::vec3 direction);

} // namespace looks
