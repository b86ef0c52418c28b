/*
 * Creates a mesh by either route, a fresh build from geometry or a read of baked bytes, around the
 * linked implementation's make() and read(). Both routes store the settings before that call,
 * which relies on them, and hand out a mesh only if it has polygons.
 */
#include "nav_mesh.h"

namespace engine {

// The checks and messages both mesh implementations share; make() is the implementation's own.
std::unique_ptr<NavMesh> NavMesh::build(const NavMeshInput& input, const NavMeshBuildSettings& settings,
                                        std::string& error) {
    if (auto problem = settings.problem(); !problem.empty()) {
        error = "bad build settings: " + problem;
        return nullptr;
    }
    // Only triangles count here: an input holding nothing but carves is refused too.
    if (input.empty()) {
        error = "nothing walkable: no enabled NavMeshSurface has geometry";
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->settings_ = settings;
    if (!mesh->make(input, error)) return nullptr;
    if (mesh->polygonCount() == 0) {
        error = "nothing walkable: no surface is flat enough and roomy enough for the agent";
        return nullptr;
    }
    return mesh;
}

std::unique_ptr<NavMesh> NavMesh::fromBytes(std::string_view bytes, const NavMeshBuildSettings& settings,
                                            std::string& error) {
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->settings_ = settings;
    if (!mesh->read(bytes, error)) return nullptr;
    if (mesh->polygonCount() == 0) {
        error = "it holds no polygons";
        return nullptr;
    }
    return mesh;
}

} // namespace engine
