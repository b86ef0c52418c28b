/*
 * Builds live objects from scene and template JSON, and copies existing object trees. Objects and
 * components are created first, with references collected as fixups; these are resolved once the
 * tree stands, and then the components check their content. A template's first suitable build is
 * also recorded as a plan, which later instances replay without reading the JSON again. The
 * loader's lists of fixups, built components and roots are shared by these steps, so a failed load
 * must clear them through discard(). Copies take a separate path, using maps from old ids to new
 * ones.
 */
#include "content_loader.h"

#include "field_copy.h"
#include "platform/content/template.h"
#include "platform/content/type_registry.h"
#include "platform/engine/build_batch.h"
#include "platform/engine/engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {
// "generated" is the mark a content tool leaves on what it wrote (the level generator's hash); the
// game reads past it.
constexpr std::string_view objectKeys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                           "scale", "components", "children", "template", "set",      "generated"};
bool isObjectKey(std::string_view key) {
    return std::find(std::begin(objectKeys), std::end(objectKeys), key) != std::end(objectKeys);
}
// The keys of an instance that replace the template root's own.
constexpr const char* instanceKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

glm::vec3 vectorOf(const nlohmann::json& v, const char* key) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw ContentError(fmt::format("must be [x, y, z], found {}", v.dump())).atField(key);
    // readContentNumber knows nothing of the key, so its error gets the field name here.
    try {
        return {readContentNumber(v[0]), readContentNumber(v[1]), readContentNumber(v[2])};
    } catch (ContentError& e) {
        throw e.atField(key);
    }
}

const nlohmann::json* keyOf(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

// The fallback covers an absent key. A key that is present with another kind of value, null
// included, is refused.
std::string stringKey(const nlohmann::json& json, const char* key, const std::string& otherwise) {
    const nlohmann::json* v = keyOf(json, key);
    if (!v) return otherwise;
    if (!v->is_string()) throw ContentError(fmt::format("must be a string, found {}", v->dump())).atField(key);
    return v->get<std::string>();
}

const nlohmann::json& listKey(const nlohmann::json& json, const char* key) {
    // A shared empty list lets the function return a reference when the key is absent. Otherwise
    // the reference points into json, which must outlive its use.
    static const nlohmann::json none = nlohmann::json::array();
    const nlohmann::json* v = keyOf(json, key);
    if (!v) return none;
    if (!v->is_array()) throw ContentError(fmt::format("must be a list, found {}", v->dump())).atField(key);
    return *v;
}

// Merges a template's component list with an instance's "set" overrides (by component type).
nlohmann::json mergedComponents(const nlohmann::json& components, const nlohmann::json* overrides) {
    nlohmann::json out = components;
    if (!overrides) return out;
    if (!overrides->is_object())
        throw ContentError("must map component types to their fields, found " + overrides->dump()).atField("set");
    for (auto it = overrides->begin(); it != overrides->end(); ++it) {
        if (!it.value().is_object())
            throw ContentError("must be an object of fields, found " + it.value().dump()).atField("set." + it.key());
        bool found = false;
        for (auto& c : out)
            if (c.is_object() && c.value("type", nlohmann::json()) == it.key()) {
                // Fields are replaced whole, one by one. With {"type": "Mover", "speed": 2,
                // "range": 3} and a set of {"Mover": {"speed": 5}}, speed becomes 5 and range
                // stays 3; a list given in "set" replaces the old list rather than joining it.
                for (auto f = it.value().begin(); f != it.value().end(); ++f) c[f.key()] = f.value();
                found = true;
                // When the template has several components of one type, the first takes the
                // overrides and the others keep their values.
                break;
            }
        if (!found) throw ContentError("\"set\" names component \"" + it.key() + "\", which the template lacks");
    }
    return out;
}

// Finds a path below a transform as Transform::find does (the first child of a name wins), but
// looks the children of a crowded parent up by name: every spawn point of a long level is named
// by a reference, and a walk of the list for each is quadratic. Lives for one resolve, while
// names and children stay put.
class PathFinder {
public:
    Transform* find(const Transform& from, std::string_view path) {
        const Transform* at = &from;
        // "Arm/Hand" first looks up "Arm", leaves "Hand", looks that up below it and leaves an
        // empty path, which ends the walk. A missing step makes at null and ends it too. An empty
        // path gives the starting transform.
        while (at && !path.empty()) {
            const auto slash = path.find('/');
            at = child(*at, path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return const_cast<Transform*>(at);
    }

private:
    static constexpr std::size_t kIndexedFrom = 16; // fewer children are quicker walked
    const Transform* child(const Transform& parent, std::string_view name) {
        const std::vector<Transform*>& children = parent.children();
        if (children.size() < kIndexedFrom) {
            for (Transform* c : children)
                if (c->gameObject().name() == name) return c;
            return nullptr;
        }
        auto [index, made] = byParent_.try_emplace(&parent);
        if (made)
            for (Transform* c : children) index->second.emplace(c->gameObject().name(), c);
        auto it = index->second.find(name);
        return it == index->second.end() ? nullptr : it->second;
    }
    std::unordered_map<const Transform*, std::unordered_map<std::string_view, Transform*>> byParent_;
};

// Whether the bad value an error names came from the instance (its placement keys or its "set")
// rather than from the template's own file.
bool writtenByInstance(const ContentError& e, const nlohmann::json& instance, const std::string& rootPath) {
    // An instance can change its root but nothing deeper in the template, so an error at another
    // object cannot come from its keys or its "set".
    if (e.object() != rootPath || e.field().empty()) return false;
    // The top-level key is what the instance would have written: "ranges[1].min" is cut to
    // "ranges", and "speed" stays whole because no separator is found.
    const std::string key = e.field().substr(0, e.field().find_first_of(".["));
    if (e.component().empty()) return instance.contains(key);
    const nlohmann::json* set = keyOf(instance, "set");
    if (!set || !set->is_object()) return false;
    const nlohmann::json* fields = keyOf(*set, e.component().c_str());
    return fields && fields->is_object() && fields->contains(key);
}
} // namespace

// An absent key leaves its part of the placement empty, which differs from zero: place() skips
// that part, and an instance falls back to the template's value.
Placement readPlacement(const nlohmann::json& json) {
    Placement out;
    if (auto p = json.find("position"); p != json.end()) out.position = vectorOf(*p, "position");
    if (auto r = json.find("rotation"); r != json.end()) out.rotation = vectorOf(*r, "rotation");
    if (auto s = json.find("scale"); s != json.end()) {
        if (!s->is_number()) out.scale = vectorOf(*s, "scale");
        else try {
                // A single number scales evenly, so 2 becomes (2, 2, 2).
                out.scale = glm::vec3(readContentNumber(*s));
            } catch (ContentError& e) {
                throw e.atField("scale");
            }
    }
    return out;
}

// Values are local to the parent, and rotation is given as Euler angles. Empty parts leave the
// transform as it was.
void place(const Placement& placement, Transform& transform) {
    if (placement.position) transform.setLocalPosition(*placement.position);
    if (placement.rotation) transform.setLocalEulerAngles(*placement.rotation);
    if (placement.scale) transform.setLocalScale(*placement.scale);
}

void ContentLoader::buildScene(const nlohmann::json& scene, const std::string& file) {
    BuildBatch batch(engine_);
    try {
        if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
            throw ContentError("a scene needs an \"objects\" list").inFile(file);
        for (const auto& object : scene["objects"]) buildObject(object, nullptr, nullptr, file, "");
        // References wait until the whole list is built, because an object may name one that comes
        // later in the file. The content checks follow, so that components are checked with their
        // references set.
        resolveFixups(file);
        checkBuilt();
    } catch (...) {
        // Roots built before the failure are removed, so a bad scene does not stay behind half
        // built.
        discard();
        throw;
    }
}

GameObject* ContentLoader::instantiate(const Template& source, Transform* parent, const glm::vec3* position,
                                       const glm::quat* rotation) {
    BuildBatch batch(engine_);
    GameObject* root = nullptr;
    // A template check builds what may not resolve, so it neither follows a plan nor leaves one.
    const bool planned = source.plan_ && !checking_;
    // Recording starts when there is no plan to follow and nothing rules one out. A template
    // already marked planless is not recorded again.
    Recording recording(*this, !planned && !checking_ && !source.planless_);
    try {
        root = planned ? buildPlanned(*source.plan_, parent)
                       : buildObject(source.json(), parent, nullptr, source.file(), "", true);
        recording.stop();
        // These are world values set after the build, so they win over the template's own
        // placement. The recorded plan took its placement during the build and is not affected.
        if (position) root->transform().setPosition(*position);
        if (rotation) root->transform().setRotation(*rotation);
        resolveFixups(source.file());
        checkBuilt();
    } catch (...) {
        recording.stop();
        discard();
        throw;
    }
    // The plan is kept after references and content checks have passed, so a build that fails
    // leaves none for later instances to follow.
    if (recording) keepRecorded(source, std::move(recording.plan));
    return root;
}

// An empty result means a key has a wrong value. No error is raised here: the caller then takes
// the buildObject route, which reports the key with its place.
std::optional<ContentLoader::RootKeys> ContentLoader::readRootKeys(const nlohmann::json& instance) {
    RootKeys keys;
    if (const nlohmann::json* v = keyOf(instance, "name")) {
        if (!v->is_string()) return std::nullopt;
        keys.name = v->get<std::string>();
    }
    if (const nlohmann::json* v = keyOf(instance, "tag")) {
        if (!v->is_string()) return std::nullopt;
        keys.tag = v->get<std::string>();
    }
    if (const nlohmann::json* v = keyOf(instance, "layer")) {
        // The range is tested as a double before narrowing: 4294967296 converted straight to a
        // 32-bit int would wrap to 0 and pass as a valid layer.
        if (!v->is_number_integer() || v->get<double>() < 0 || v->get<double>() > kLastLayer) return std::nullopt;
        keys.layer = v->get<int>();
    }
    if (const nlohmann::json* v = keyOf(instance, "active")) {
        if (!v->is_boolean()) return std::nullopt;
        keys.active = v->get<bool>();
    }
    try {
        keys.placement = readPlacement(instance);
    } catch (const ContentError&) {
        return std::nullopt;
    }
    return keys;
}

// Replays a plan in its recorded order, where a parent stands before its children, so made already
// holds the parent an index asks for. Keys, when given, apply to the first object alone.
// References are queued as fixups, which the caller must still resolve.
GameObject* ContentLoader::buildPlanned(const TemplatePlan& plan, Transform* parent, const RootKeys* keys,
                                        const std::string& parentPath) {
    std::vector<GameObject*> made;
    made.reserve(plan.objects.size());
    // Without instance keys or an outer path the recorded paths are already right, so built_ can
    // point at them instead of storing a new string per component. The plan must therefore stay
    // alive until checkBuilt() has run.
    const bool samePaths = !keys && parentPath.empty();
    std::string rootPath;
    for (const TemplatePlan::PlannedObject& planned : plan.objects) {
        // A negative index marks the root, which goes under the parent the caller gave.
        Transform* under = planned.parent < 0 ? parent : &made[static_cast<std::size_t>(planned.parent)]->transform();
        const bool root = made.empty();
        const RootKeys* own = root ? keys : nullptr;
        const std::string& name = own && own->name ? *own->name : planned.name;
        GameObject* object = engine_.createObject(name, under);
        if (root && depth_ == 0) builtRoots_.push_back(object->id()); // so a failure discards it too
        made.push_back(object);
        object->setTag(own && own->tag ? *own->tag : planned.tag);
        object->setLayer(own && own->layer ? *own->layer : planned.layer);
        if (own) {
            // The choice is made for each part separately: an instance giving just a position
            // keeps the template's rotation and scale.
            const Placement& over = own->placement;
            place({over.position ? over.position : planned.placement.position,
                   over.rotation ? over.rotation : planned.placement.rotation,
                   over.scale ? over.scale : planned.placement.scale},
                  object->transform());
        } else {
            place(planned.placement, object->transform());
        }
        if (root) rootPath = parentPath.empty() ? name : parentPath + "/" + name;
        for (const TemplatePlan::PlannedComponent& c : planned.components) {
            Component* component = object->addComponent(c.type->createComponent());
            if (c.enabled) component->setEnabled(*c.enabled);
            playedRefs_.clear();
            // playedRefs_ receives this component's reference fields. The plan names them by
            // index, so their order has to match the one recordFields gave when the plan was
            // recorded.
            playFields(c.fields, *component, c.references.empty() ? nullptr : &playedRefs_);
            if (c.references.empty()) continue;
            const std::string objectPath = object->path();
            for (const TemplatePlan::Reference& r : c.references)
                fixups_.push_back(
                    {playedRefs_[r.ref], r.target, r.path, made[r.scope], r.field, objectPath, c.type->name});
        }
        // The recorded root path is cut off and the instance's put in its place. With a recorded
        // root "Lamp" and an instance "Red" under "Hall", "Lamp/Bulb" loses "Lamp" and becomes
        // "Hall/Red/Bulb".
        const std::string path =
            samePaths ? std::string() : rootPath + planned.path.substr(plan.objects.front().path.size());
        for (const auto& c : object->components())
            built_.push_back({c->id(), planned.file, samePaths ? &planned.path : nullptr, path});
        object->setActive(own && own->active ? *own->active : planned.active);
    }
    return made.front();
}

// What an instance's own keys changed in a recorded root goes back to the template's: its name,
// tag, layer, activity and placement, and the paths below it.
TemplatePlan ContentLoader::asTemplatesOwn(TemplatePlan plan, const nlohmann::json& own,
                                           const std::string& recordedRootPath) const {
    TemplatePlan::PlannedObject& root = plan.objects.front();
    root.name = stringKey(own, "name", "Object");
    // Where the template has no key, the value falls back to what the engine gave the root on
    // creation, not to what the instance set on it.
    root.tag = stringKey(own, "tag", freshRoot_.tag);
    const nlohmann::json* layer = keyOf(own, "layer");
    root.layer = layer ? layer->get<int>() : freshRoot_.layer;
    const nlohmann::json* active = keyOf(own, "active");
    root.active = active ? active->get<bool>() : freshRoot_.active;
    root.placement = readPlacement(own);
    // With a recorded root path "Hall/Red" and the template's own name "Lamp", "Hall/Red/Bulb"
    // becomes "Lamp/Bulb". buildPlanned relies on paths starting at the root's name.
    for (TemplatePlan::PlannedObject& o : plan.objects) o.path = root.name + o.path.substr(recordedRootPath.size());
    return plan;
}

// A recording that does not start holds no loader, which makes stop() do nothing. One that starts
// takes over the loader's recording state, so two must not run at once on the same loader.
ContentLoader::Recording::Recording(ContentLoader& loader, bool start) : loader_(start ? &loader : nullptr) {
    if (!loader_) return;
    loader_->recording_ = &plan;
    loader_->recorded_.clear();
    loader_->recordingSpoilt_ = false;
}

void ContentLoader::Recording::stop() {
    if (loader_) loader_->recording_ = nullptr;
}

void ContentLoader::keepRecorded(const Template& source, TemplatePlan plan) {
    recorded_.clear();
    // Marking the template stops later instances from recording again only to fail in the same
    // way; they are built from JSON.
    if (recordingSpoilt_) source.planless_ = true;
    else source.plan_ = std::make_shared<const TemplatePlan>(std::move(plan));
}

void ContentLoader::recordObject(GameObject& object, Transform* parent, const std::string& file,
                                 const std::string& path) {
    // The first object recorded is the root, caught here before its keys are applied.
    // asTemplatesOwn needs these untouched values.
    if (recorded_.empty()) freshRoot_ = {object.tag(), object.layer(), object.activeSelf()};
    std::ptrdiff_t parentAt = -1;
    if (parent) {
        // The search runs from the back, where a recent parent is found quickly. The reverse
        // position is then turned into a normal index: with five objects and the parent at index
        // 3, the distance to rend is 4, and 4 - 1 gives 3.
        const auto it = std::find(recorded_.rbegin(), recorded_.rend(), &parent->gameObject());
        if (it != recorded_.rend()) parentAt = std::distance(it, recorded_.rend()) - 1;
    }
    if (parentAt < 0 && !recorded_.empty()) recordingSpoilt_ = true; // only the root goes where it is asked
    recorded_.push_back(&object);
    // Tag, layer, activity and placement are placeholders here; buildObject fills them in once the
    // object's keys are read.
    recording_->objects.push_back({parentAt, object.name(), {}, 0, true, {}, {}, &file, path});
}

void ContentLoader::recordComponent(Component& component, const TypeInfo& type, std::optional<bool> enabled,
                                    std::size_t firstFixup) {
    // The component is appended to the last planned object, so it must belong to that object.
    // Otherwise the plan would attach it to the wrong one.
    if (recorded_.empty() || recorded_.back() != &component.gameObject()) {
        recordingSpoilt_ = true;
        return;
    }
    TemplatePlan::PlannedComponent planned{&type, enabled, recordFields(component), {}};
    if (planned.fields.holdsInlineAsset) recordingSpoilt_ = true;
    // Fixups from firstFixup onward came from this component. Pointers to its field and to its
    // scope object are turned into indexes, which hold good for later instances too. A field or
    // scope that was not recorded cannot be expressed that way and spoils the plan.
    for (std::size_t i = firstFixup; i < fixups_.size(); ++i) {
        const RefFixup& fix = fixups_[i];
        const auto& refs = planned.fields.refs;
        const auto ref = std::find(refs.begin(), refs.end(), fix.ref);
        const auto scope = std::find(recorded_.begin(), recorded_.end(), fix.scope);
        if (ref == refs.end() || scope == recorded_.end()) {
            recordingSpoilt_ = true;
            continue;
        }
        planned.references.push_back({static_cast<std::size_t>(ref - refs.begin()), fix.target, fix.path,
                                      static_cast<std::size_t>(scope - recorded_.begin()), fix.field});
    }
    planned.fields.refs.clear(); // they point into this instance
    recording_->objects.back().components.push_back(std::move(planned));
}

// Builds one object and, through recursion, its children. When components or childrenOf is given,
// those lists are read from there instead of from json, which lets a template instance use the
// template's lists without copying them. A throw can leave a partly built tree, which the
// outermost caller must discard.
GameObject* ContentLoader::buildObject(const nlohmann::json& json, Transform* parent, GameObject* scope,
                                       const std::string& file, const std::string& parentPath, bool templateRoot,
                                       const nlohmann::json* components, const nlohmann::json* childrenOf) {
    if (!json.is_object()) throw ContentError("an object must be a JSON object").inFile(file).atObject(parentPath);
    if (json.contains("template")) return buildTemplateInstance(json, parent, scope, file, parentPath);
    std::string name;
    try {
        name = stringKey(json, "name", "Object");
    } catch (ContentError& e) {
        throw e.atObject(parentPath.empty() ? "(a root object)" : parentPath + "/(a child)").inFile(file);
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    GameObject* object = engine_.createObject(name, parent);
    if (depth_ == 0) builtRoots_.push_back(object->id()); // so a failure discards it too
    // This is the index recordObject is about to fill. An index stays valid when the list of
    // planned objects grows, where a reference might not.
    const std::size_t recordedAt = recording_ ? recording_->objects.size() : 0;
    if (recording_) recordObject(*object, parent, file, path);
    ++depth_;
    // The destructor lowers the depth on a throw as well as on return. A wrong depth would keep
    // later roots out of builtRoots_.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    // A template root becomes the scope for itself and everything below it, so reference paths in
    // the template start at this instance.
    GameObject* innerScope = templateRoot ? object : scope;
    const nlohmann::json* children = nullptr;
    try {
        for (auto it = json.begin(); it != json.end(); ++it)
            if (!isObjectKey(it.key())) throw ContentError("unknown object key \"" + it.key() + "\"");
        if (json.contains("set")) throw ContentError("\"set\" belongs to template instances");
        stringKey(json, "generated", ""); // a mark is a string, like any other name
        if (json.contains("tag")) object->setTag(stringKey(json, "tag", ""));
        if (const nlohmann::json* l = keyOf(json, "layer")) {
            if (!l->is_number_integer() || l->get<double>() < 0 || l->get<double>() > kLastLayer)
                throw ContentError(fmt::format("must be a whole number from 0 to {}, found {}", kLastLayer, l->dump()))
                    .atField("layer");
            object->setLayer(l->get<int>());
        }
        const Placement placement = readPlacement(json);
        place(placement, object->transform());
        for (const auto& c : components ? *components : listKey(json, "components"))
            readComponent(*object, c, innerScope);
        // The address of file is stored, not a copy, so the string has to live until checkBuilt()
        // has run.
        for (const auto& c : object->components()) built_.push_back({c->id(), &file, nullptr, path});
        // The list is fetched inside the try so that a "children" of the wrong kind is reported at
        // this object. The children themselves are built after it, and their errors carry their
        // own paths.
        children = &listKey(childrenOf ? *childrenOf : json, "children");
        if (const nlohmann::json* a = keyOf(json, "active")) {
            if (!a->is_boolean()) throw ContentError("must be true or false, found " + a->dump()).atField("active");
            object->setActive(a->get<bool>());
        }
        if (recording_) {
            TemplatePlan::PlannedObject& planned = recording_->objects[recordedAt];
            // Tag, layer and activity are read back from the object, so the plan holds the
            // engine's defaults where the JSON had no key.
            planned.tag = object->tag();
            planned.layer = object->layer();
            planned.active = object->activeSelf();
            planned.placement = placement;
        }
    } catch (ContentError& e) {
        throw e.atObject(path).inFile(file);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(std::string("wrong value: ") + e.what()).atObject(path).inFile(file);
    }
    for (const auto& child : *children) buildObject(child, &object->transform(), innerScope, file, path);
    return object;
}

// A template instance: the template's tree with the instance's name, placement, activity and
// "set" overrides; the template's own references stay inside the instance.
GameObject* ContentLoader::buildTemplateInstance(const nlohmann::json& json, Transform* parent, GameObject* scope,
                                                 const std::string& file, const std::string& parentPath) {
    const nlohmann::json& templateKey = json["template"];
    const std::string templatePath = templateKey.is_string() ? templateKey.get<std::string>() : "";
    const nlohmann::json* givenName = keyOf(json, "name");
    // Until the template is loaded its own name is unknown, so early errors show the instance's
    // name or, failing that, the template path.
    const std::string shownName = givenName && givenName->is_string() ? givenName->get<std::string>() : templatePath;
    const std::string namedPath = parentPath.empty() ? shownName : parentPath + "/" + shownName;
    auto refused = [&](ContentError e, const std::string& at) -> ContentError {
        return std::move(e.atObject(at).inFile(file));
    };
    if (templatePath.empty())
        throw refused(
            ContentError("must name a template's resources path, found " + templateKey.dump()).atField("template"),
            parentPath.empty() ? "(a root object)" : parentPath + "/(a child)");
    std::vector<std::string>& chain = templateChain();
    // The chain holds the templates now being built. If "a" contains "b" and "b" contains "a", the
    // second "a" is found here, where it would otherwise recurse without end.
    if (std::find(chain.begin(), chain.end(), templatePath) != chain.end())
        throw refused(
            ContentError("template \"" + templatePath + "\" contains an instance of itself").atField("template"),
            namedPath);
    if (chain.size() >= kMaxTemplateNesting)
        throw refused(
            ContentError(fmt::format("templates nest more than {} deep", kMaxTemplateNesting)).atField("template"),
            namedPath);
    chain.push_back(templatePath);
    // The entry is removed on a throw too; a leftover would make a later, valid instance look like
    // a loop.
    struct Leave {
        std::vector<std::string>& chain;
        ~Leave() { chain.pop_back(); }
    } leave{chain};
    std::shared_ptr<Template> source;
    try {
        source = engine::assets().load<Template>(templatePath);
    } catch (ContentError& e) {
        throw refused(std::move(e.atField("template")), namedPath);
    }
    // Planned objects point at the file name owned by the template they came from. Holding the
    // nested template in the plan keeps those pointers valid.
    if (recording_) recording_->nested.push_back(source);
    // An instance that changes no more than its root's own keys follows the template's plan; one
    // with a wrong key goes the long way, which names it.
    std::optional<RootKeys> rootKeys;
    // While an outer template is being recorded, this instance must go through buildObject, since
    // replaying a plan records nothing. A "set" rules the plan out too, because it changes
    // component fields that the plan has fixed.
    if (source->plan_ && !checking_ && !recording_ && !json.contains("set")) rootKeys = readRootKeys(json);
    if (rootKeys) {
        const std::string& name = rootKeys->name ? *rootKeys->name : source->plan_->objects.front().name;
        const std::string rootPath = parentPath.empty() ? name : parentPath + "/" + name;
        GameObject* object = buildPlanned(*source->plan_, parent, &*rootKeys, parentPath);
        buildInstanceChildren(json, *object, scope, file, rootPath);
        return object;
    }
    const nlohmann::json& own = source->json();
    // The root's own keys with the instance's on top; its component and child lists are read from
    // the template in place (copied only when "set" changes a component), and a root that is
    // itself an instance is copied whole, since its instance reads its "children" from it.
    const bool rootIsInstance = own.contains("template");
    nlohmann::json merged = nlohmann::json::object();
    for (auto it = own.begin(); it != own.end(); ++it)
        if (rootIsInstance || (it.key() != "components" && it.key() != "children")) merged[it.key()] = it.value();
    std::string rootPath;
    nlohmann::json mergedList;
    const nlohmann::json* components = nullptr;
    try {
        // The instance's name comes first, then the template's, then "Object".
        const std::string name = stringKey(json, "name", stringKey(own, "name", "Object"));
        rootPath = parentPath.empty() ? name : parentPath + "/" + name;
        components = &listKey(own, "components");
        if (const nlohmann::json* set = keyOf(json, "set")) {
            mergedList = mergedComponents(*components, set);
            components = &mergedList;
        }
    } catch (ContentError& e) {
        throw refused(std::move(e), rootPath.empty() ? namedPath : rootPath);
    }
    if (rootIsInstance) merged["components"] = *components;
    // Instance keys are written last and so win. They replace rather than add: a template at [1,
    // 0, 0] placed with position [5, 0, 0] ends at [5, 0, 0], with its other keys unchanged.
    for (const char* key : instanceKeys)
        if (auto it = json.find(key); it != json.end()) merged[key] = *it;
    // A scene's first plain instance of a template writes its plan down, as a first instantiate does.
    Recording recording(*this, !rootIsInstance && !json.contains("set") && !checking_ && !recording_ &&
                                   !source->plan_ && !source->planless_);
    GameObject* object = nullptr;
    try {
        // The scope passed is null because templateRoot makes the new root its own scope.
        // References in the template cannot reach the surrounding scope by a relative path.
        object = rootIsInstance
                     ? buildObject(merged, parent, nullptr, source->file(), parentPath, true)
                     : buildObject(merged, parent, nullptr, source->file(), parentPath, true, components, &own);
    } catch (ContentError& e) {
        // The build blames the template's file, though the bad value may have been merged in from
        // the instance. In that case the blame moves to the file that wrote it.
        if (writtenByInstance(e, json, rootPath)) e.overriddenIn(file);
        throw;
    }
    if (recording) {
        // Recording ends before the instance's own children are built, or they would become part
        // of the template's plan and appear in other instances.
        recording.stop();
        keepRecorded(*source, asTemplatesOwn(std::move(recording.plan), own, rootPath));
    }
    buildInstanceChildren(json, *object, scope, file, rootPath);
    return object;
}

// An instance's own "children" go under its root, in the scope around the instance.
void ContentLoader::buildInstanceChildren(const nlohmann::json& instance, GameObject& root, GameObject* scope,
                                          const std::string& file, const std::string& rootPath) {
    try {
        for (const auto& child : listKey(instance, "children"))
            buildObject(child, &root.transform(), scope, file, rootPath);
    } catch (ContentError& e) {
        // A failing child has already named its place, and the first name is kept. This supplies
        // one when "children" itself is not a list.
        throw e.atObject(rootPath).inFile(file);
    }
}

void ContentLoader::readComponent(GameObject& object, const nlohmann::json& json, GameObject* scope) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        throw ContentError("a component needs a \"type\"");
    const std::string& type = json["type"].get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::instance().find(type);
    // Data assets share the registry with components but cannot be attached to an object, so their
    // names are refused here as well.
    if (!info || info->isAsset) throw ContentError("unknown component type \"" + type + "\"");
    Component* component = object.addComponent(info->createComponent());
    // The reader keeps a pointer to the set it is given. Static sets outlive it and are not
    // rebuilt for each component.
    static const std::set<std::string> typeKey{"type"}, typeAndEnabled{"type", "enabled"};
    const std::set<std::string>* ignored = &typeKey;
    std::optional<bool> enabledSet;
    if (const nlohmann::json* enabled = keyOf(json, "enabled")) {
        if (!enabled->is_boolean()) throw ContentError("\"enabled\" must be true or false").inComponent(type);
        enabledSet = enabled->get<bool>();
        component->setEnabled(*enabledSet);
        ignored = &typeAndEnabled;
    }
    JsonFieldReader reader(json, ignored, &fixups_, scope);
    // Marks where this component's references begin in the shared list, so that the steps below
    // touch no others.
    const std::size_t firstFixup = fixups_.size();
    try {
        Fields f(reader);
        component->visitFields(f);
        reader.finish();
    } catch (ContentError& e) {
        throw e.inComponent(type);
    }
    if (recording_) recordComponent(*component, *info, enabledSet, firstFixup);
    if (firstFixup == fixups_.size()) return;
    const std::string objectPath = object.path();
    for (std::size_t i = firstFixup; i < fixups_.size(); ++i) {
        // The reader knows the field but not the object or component around it, so both are added
        // here for error messages.
        fixups_[i].objectPath = objectPath;
        fixups_[i].component = type;
    }
}

void ContentLoader::resolveFixups(const std::string& file) {
    PathFinder paths;
    for (const RefFixup& fix : fixups_) {
        GameObject* target = nullptr;
        if (fix.scope) {
            // A lone "." names the scope's root itself, which a search among its children could
            // not find.
            if (fix.path == ".") target = fix.scope;
            else if (Transform* t = paths.find(fix.scope->transform(), fix.path)) target = &t->gameObject();
        }
        if (!target) { // outside a template instance, or a path from the scene's roots
            // "Door/Handle" splits at index 4 into the root name "Door" and the rest, "Handle".
            // Without a slash the whole path is the root's name.
            auto slash = fix.path.find('/');
            std::string first = fix.path.substr(0, slash);
            for (GameObject* root : engine_.activeScene().rootObjects())
                if (root->name() == first) {
                    if (slash == std::string::npos) target = root;
                    else if (Transform* t = paths.find(root->transform(), std::string_view(fix.path).substr(slash + 1)))
                        target = &t->gameObject();
                    // Several roots may share a name. The search goes on past one that lacks the
                    // rest of the path and stops at the first that has it.
                    if (target) break;
                }
        }
        auto refused = [&](const std::string& problem) {
            return ContentError(problem)
                .atField(fix.field)
                .inComponent(fix.component)
                .atObject(fix.objectPath)
                .inFile(file);
        };
        // A template may name objects of the scene it will be placed in, which are absent during a
        // check, so a missing target is passed over here.
        if (!target && checking_) continue;
        if (!target) throw refused("no object at \"" + fix.path + "\"");
        if (fix.target.kind != RefKind::Component) {
            // Object and transform references both store the id of the game object; component
            // references store the component's own id below.
            fix.ref->setId(target->id());
            continue;
        }
        Component* match = nullptr;
        for (auto& c : target->components())
            if (fix.target.accepts(c.get())) {
                match = c.get();
                break;
            }
        if (!match) throw refused("the object at \"" + fix.path + "\" has no component of the field's type");
        fix.ref->setId(match->id());
    }
    fixups_.clear();
}

std::vector<std::string>& ContentLoader::templateChain() {
    // The chain belongs to the thread, not to one loader. Loading a template checks it with a new
    // ContentLoader, and a loop running through such nested loads is still seen.
    thread_local std::vector<std::string> chain;
    return chain;
}

// Builds the template once under an inactive holder and throws the result away, leaving just the
// error if there is one. checking_ is not reset afterwards, so the loader should be used for
// nothing else.
void ContentLoader::check(const Template& source) {
    checking_ = true;
    GameObject* holder = engine_.createObject("(template check)", nullptr);
    holder->setActive(false); // nothing under it wakes
    try {
        instantiate(source, &holder->transform(), nullptr, nullptr);
    } catch (...) {
        engine_.destroyImmediate(holder);
        throw;
    }
    engine_.destroyImmediate(holder);
}

void ContentLoader::checkBuilt() {
    for (const Built& b : built_) {
        Component* c = resolveComponent(b.component);
        // Components are held by id, so one that no longer exists is skipped instead of being
        // reached through a stale pointer.
        if (!c) continue;
        try {
            c->checkContent();
        } catch (ContentError& e) {
            const TypeInfo* info = TypeRegistry::instance().find(std::type_index(typeid(*c)));
            throw e.inComponent(info ? info->name : "?").atObject(b.path()).inFile(*b.file);
        }
    }
    built_.clear();
}

// Roots are looked up by id because one may already be gone. Clearing the lists keeps a later load
// on this loader from resolving or checking leftovers of the failed one.
void ContentLoader::discard() {
    for (HandleId id : builtRoots_)
        if (GameObject* root = resolveObject(id)) engine_.destroyImmediate(root);
    builtRoots_.clear();
    fixups_.clear();
    built_.clear();
}

// Copies -------------------------------------------------------------------------------------

GameObject* ContentLoader::copy(const GameObject& original, Transform* parent, const glm::vec3* position,
                                const glm::quat* rotation) {
    BuildBatch batch(engine_);
    GameObject* root = nullptr;
    try {
        root = copyTree(original, parent);
        if (position) root->transform().setPosition(*position);
        else if (!parent) root->transform().setPosition(original.transform().position());
        if (rotation) root->transform().setRotation(*rotation);
        else if (!parent) root->transform().setRotation(original.transform().rotation());
        // Remapping waits for the whole tree, because a component may refer to an object copied
        // after it.
        remapReferences(*root, objectMap_, componentMap_);
    } catch (...) {
        if (root) engine_.destroyImmediate(root);
        throw;
    }
    return root;
}

// Copies an object, its components and then its children, noting pairs of old and new ids in the
// two maps that copy() uses for remapping. Field values still refer to the original's objects
// until then.
GameObject* ContentLoader::copyTree(const GameObject& source, Transform* parent) {
    GameObject* object = engine_.createObject(source.name(), parent);
    objectMap_.push_back({source.id(), object->id()});
    object->setTag(source.tag());
    object->setLayer(source.layer());
    object->transform().setLocalPosition(source.transform().localPosition());
    object->transform().setLocalRotation(source.transform().localRotation());
    object->transform().setLocalScale(source.transform().localScale());
    for (auto& c : source.components()) {
        const Component& component = *c;
        const TypeInfo* info = TypeRegistry::instance().find(std::type_index(typeid(component)));
        // New components come from the registry's factory, so an unregistered type cannot be
        // copied and stops the copy.
        if (!info)
            throw ContentError(fmt::format("cannot copy \"{}\": a component type is not registered", source.name()));
        Component* made = object->addComponent(info->createComponent());
        made->setEnabled(c->enabled());
        copyFields(*c, *made);
        componentMap_.push_back({c->id(), made->id()});
    }
    for (Transform* child : source.transform().children()) copyTree(child->gameObject(), &object->transform());
    // The object's own flag is copied, not the state it gets from its parents. It is set last,
    // when components and children are in place.
    object->setActive(source.activeSelf());
    return object;
}

} // namespace engine
