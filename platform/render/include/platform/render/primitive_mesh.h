#pragma once
#include "platform/render/mesh_data.h"

#include <vector>

namespace engine {

/// The built-in low-poly shapes, all centred on the origin and one unit across: a unit cube, a
/// sphere of diameter 1, a capsule and a cylinder of diameter 1 and height 2 along Y, a cone of
/// diameter 1 and height 1 pointing up, and a unit square plane facing up (+Y).
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Cone, Plane };
inline constexpr int primitiveMeshCount = 6;

/// How finely round shapes are cut: Full for anything near, Coarse (fewer faces around and down)
/// for shapes a few pixels across. Boxes and planes look the same at both.
enum class MeshDetail { Full, Coarse };
inline constexpr int meshDetailCount = 2;

/// Radius of the smallest sphere around the origin holding the shape.
float primitiveBoundingRadius(PrimitiveMesh shape);

/// Builds the mesh of a primitive shape; a hundred and some corners at most.
MeshData buildPrimitiveMesh(PrimitiveMesh shape, MeshDetail detail = MeshDetail::Full);

/// A point of a lathe profile: distance from the Y axis and height.
struct LatheRing {
    float radius;
    float y;
};

/// Turns a profile (listed from the top down) around the Y axis in `segments` flat faces; rings of
/// radius 0 close the surface with a fan.
MeshData buildLathe(const std::vector<LatheRing>& profile, int segments);

} // namespace engine
