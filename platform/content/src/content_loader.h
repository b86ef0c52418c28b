// Private to platform/content: its own sources (and its tests) include this; nothing else can.
#pragma once
#include "platform/content/json_fields.h"
#include "template_plan.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <optional>

#include <string>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;
class Template;
class Transform;

/// Builds objects from content: a scene file, a template instance or a copy of a live object.
/// Everything is built and every reference resolved before any component's onCreate runs; on bad
/// content nothing built is kept and a ContentError names the place.
class ContentLoader {
public:
    /// Templates inside templates deeper than this are refused (a cycle is refused at once).
    static constexpr std::size_t kMaxTemplateNesting = 16;
    /// Objects live on layers 0..kLastLayer, one bit each in the physics layer masks.
    static constexpr int kLastLayer = 31;

    explicit ContentLoader(Engine& engine) : engine_(engine) {}

    /// Builds a scene file's "objects" into the active scene.
    void buildScene(const nlohmann::json& scene, const std::string& file);
    GameObject* instantiate(const Template& source, Transform* parent, const glm::vec3* position,
                            const glm::quat* rotation);
    GameObject* copy(const GameObject& original, Transform* parent, const glm::vec3* position,
                     const glm::quat* rotation);
    /// Builds a template under an inactive holder and throws it away: its fields and inner
    /// references are checked the moment it is loaded, not when it is first instantiated.
    /// Paths it names outside itself are left to the real instance, whose scene holds them.
    void check(const Template& source);

private:
    /// `components` and `childrenOf`, when given, stand in for the object's own "components" list
    /// and for where its "children" are read: a template instance's root reads the template's
    /// lists in place instead of a copy of them.
    GameObject* buildObject(const nlohmann::json& json, Transform* parent, GameObject* scope, const std::string& file,
                            const std::string& parentPath, bool templateRoot = false,
                            const nlohmann::json* components = nullptr, const nlohmann::json* childrenOf = nullptr);
    GameObject* buildTemplateInstance(const nlohmann::json& json, Transform* parent, GameObject* scope,
                                      const std::string& file, const std::string& parentPath);
    void buildInstanceChildren(const nlohmann::json& instance, GameObject& root, GameObject* scope,
                               const std::string& file, const std::string& rootPath);
    void readComponent(GameObject& object, const nlohmann::json& json, GameObject* scope);
    /// An instance's own keys for its root, read whole (nothing is read when one is wrong).
    struct RootKeys {
        std::optional<std::string> name, tag;
        std::optional<int> layer;
        std::optional<bool> active;
        Placement placement;
    };
    static std::optional<RootKeys> readRootKeys(const nlohmann::json& instance);
    /// Builds an instance the way its template's first one was built; `keys`, when given, stand in
    /// for the root's own and its objects' paths start at `parentPath`.
    GameObject* buildPlanned(const TemplatePlan& plan, Transform* parent, const RootKeys* keys = nullptr,
                             const std::string& parentPath = {});
    /// While it lives, if started, what the loader builds is written down into its plan; the
    /// loader's recording stops with it (or at stop()).
    class Recording {
    public:
        Recording(ContentLoader& loader, bool start);
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
        ~Recording() { stop(); }
        explicit operator bool() const { return loader_ != nullptr; }
        void stop();
        TemplatePlan plan;

    private:
        ContentLoader* loader_;
    };
    /// A finished recording becomes its template's plan, or marks the template as one no plan can
    /// repeat.
    void keepRecorded(const Template& source, TemplatePlan plan);
    // While a first instance is built, what it is built of is written down.
    void recordObject(GameObject& object, Transform* parent, const std::string& file, const std::string& path);
    void recordComponent(Component& component, const TypeInfo& type, std::optional<bool> enabled,
                         std::size_t firstFixup);
    TemplatePlan asTemplatesOwn(TemplatePlan plan, const nlohmann::json& own,
                                const std::string& recordedRootPath) const;
    void resolveFixups(const std::string& file);
    /// Asks every component built by this load whether it can play (Component::checkContent).
    void checkBuilt();
    void discard();
    GameObject* copyTree(const GameObject& source, Transform* parent);

    Engine& engine_;
    std::vector<RefFixup> fixups_;
    /// By handle: an instance's own children are built at the outer depth too, and go with their
    /// root when it is discarded.
    std::vector<HandleId> builtRoots_;
    int depth_ = 0;
    bool checking_ = false;
    struct Built {
        HandleId component;
        const std::string* file;     ///< a scene's or a cached template's, alive for the load
        const std::string* planPath; ///< a template plan's, when its paths are the instance's
        std::string objectPath;      ///< otherwise
        const std::string& path() const { return planPath ? *planPath : objectPath; }
    };
    std::vector<Built> built_;
    /// The templates being built on this thread, outermost first, across nested loaders (a
    /// template's first load checks it with a loader of its own).
    static std::vector<std::string>& templateChain();
    std::vector<std::pair<HandleId, HandleId>> objectMap_, componentMap_;
    TemplatePlan* recording_ = nullptr;
    std::vector<GameObject*> recorded_; ///< the objects of recording_, in its order
    bool recordingSpoilt_ = false;      ///< what was built cannot be repeated from a plan
    struct FreshKeys {
        std::string tag;
        int layer = 0;
        bool active = true;
    } freshRoot_; ///< the recorded root's keys before content set them
    std::vector<RefBase*> playedRefs_;
};

/// Reads a transform's placement keys ("position", "rotation" in degrees, "scale") from JSON.
Placement readPlacement(const nlohmann::json& json);
/// Gives a transform the placement keys read.
void place(const Placement& placement, Transform& transform);

} // namespace engine
