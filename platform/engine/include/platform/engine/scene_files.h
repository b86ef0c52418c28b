#pragma once
#include <string>
#include <vector>

namespace engine {

class Engine;

/// One entry of the build list (assets/build.json).
struct BuildEntry {
    int index;
    std::string name;
    std::string file; ///< resources path of the scene file, without ".json"
};

/// What turns the build list's scene files into objects. The content kind installs the one that
/// reads JSON from the resources folder when it is linked; an engine without one has an empty
/// build list.
class SceneFiles {
public:
    virtual ~SceneFiles() = default;
    /// The build list of a resources folder; throws when it is broken.
    virtual std::vector<BuildEntry> readBuildList(const std::string& assetsDir) = 0;
    /// Replaces the current engine's active scene with the built file. Returns the one-line reason
    /// when its content is bad (nothing of it is kept), or an empty string.
    virtual std::string build(const BuildEntry& entry) = 0;

    /// Makes files the one every engine uses; it must outlive them.
    static void install(SceneFiles& files);
    /// The installed one, or null.
    static SceneFiles* installed();
};

} // namespace engine
