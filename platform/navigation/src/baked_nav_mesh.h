// Private to platform/navigation: its own sources (and its tests) include this; nothing else can.
#pragma once
#include "nav_mesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A navigation mesh baked ahead into a file of the resources folder, named after what it was
/// built from: the input geometry, the build settings and the mesh implementation. A file that
/// holds another input, or whose bytes do not add up, is never read as a mesh.
class BakedNavMesh {
public:
    /// What a mesh is built from, as bytes: two builds give the same mesh exactly when these are
    /// equal. Allocates about the size of the input.
    static std::string describe(const NavMeshInput& input, const NavMeshBuildSettings& settings);
    /// The baked file of a description in a resources folder: "navigation/<its hash>.navmesh".
    static std::string fileName(std::string_view description);
    /// The mesh baked in file for description. Null with error empty when there is no such file;
    /// null with one line in error when the file is damaged or was baked from other ground.
    static std::unique_ptr<NavMesh> read(const std::string& file, std::string_view description,
                                         const NavMeshBuildSettings& settings, std::string& error);
    /// Writes mesh, built from description, to file (through a temporary file, so a reader never
    /// sees half of it); false with one line in error when it cannot be written.
    static bool write(const std::string& file, std::string_view description, const NavMesh& mesh, std::string& error);

    /// A 64-bit hash of bytes, eight at a time.
    static std::uint64_t hash(std::string_view bytes);
};

} // namespace engine
