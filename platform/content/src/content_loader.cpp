#include "content_loader.h"

#include "field_copy.h"
#include "platform/content/template.h"
#include "platform/content/type_registry.h"
#include "platform/engine/build_batch.h"
#include "platform/engine/engine.h"

#include <fmt/format.h>

#include <typeindex>

namespace engine {
namespace {
const std::set<std::string> objectKeys = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                          "scale", "components", "children", "template", "set"};

glm::vec3 vectorOf(const nlohmann::json& v, const char* key) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw ContentError(fmt::format("\"{}\" must be [x, y, z], found {}", key, v.dump()));
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Merges a template's component list with an instance's "set" overrides (by component type).
nlohmann::json mergedComponents(const nlohmann::json& components, const nlohmann::json* overrides) {
    nlohmann::json out = components;
    if (!overrides) return out;
    for (auto it = overrides->begin(); it != overrides->end(); ++it) {
        bool found = false;
        for (auto& c : out)
            if (c.value("type", "") == it.key()) {
                for (auto f = it.value().begin(); f != it.value().end(); ++f) c[f.key()] = f.value();
                found = true;
                break;
            }
        if (!found) throw ContentError("\"set\" names component \"" + it.key() + "\", which the template lacks");
    }
    return out;
}
} // namespace

void readPlacement(const nlohmann::json& json, Transform& transform) {
    if (auto p = json.find("position"); p != json.end()) transform.setLocalPosition(vectorOf(*p, "position"));
    if (auto r = json.find("rotation"); r != json.end()) transform.setLocalEulerAngles(vectorOf(*r, "rotation"));
    if (auto s = json.find("scale"); s != json.end())
        transform.setLocalScale(s->is_number() ? glm::vec3(s->get<float>()) : vectorOf(*s, "scale"));
}

void ContentLoader::buildScene(const nlohmann::json& scene, const std::string& file) {
    BuildBatch batch(engine_);
    try {
        if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
            throw ContentError("a scene needs an \"objects\" list").inFile(file);
        for (const auto& object : scene["objects"]) buildObject(object, nullptr, nullptr, file, "");
        resolveFixups(file);
    } catch (...) {
        discard();
        throw;
    }
}

GameObject* ContentLoader::instantiate(const Template& source, Transform* parent, const glm::vec3* position,
                                       const glm::quat* rotation) {
    BuildBatch batch(engine_);
    GameObject* root = nullptr;
    try {
        root = buildObject(source.json(), parent, nullptr, source.file(), "", true);
        if (position) root->transform().setPosition(*position);
        if (rotation) root->transform().setRotation(*rotation);
        resolveFixups(source.file());
    } catch (...) {
        discard();
        throw;
    }
    return root;
}

GameObject* ContentLoader::buildObject(const nlohmann::json& json, Transform* parent, GameObject* scope,
                                       const std::string& file, const std::string& parentPath, bool templateRoot) {
    if (!json.is_object()) throw ContentError("an object must be a JSON object").inFile(file).atObject(parentPath);
    if (json.contains("template")) return buildTemplateInstance(json, parent, scope, file, parentPath);
    const std::string name = json.value("name", std::string("Object"));
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    GameObject* object = engine_.createObject(name, parent);
    if (depth_ == 0) builtRoots_.push_back(object); // so a failure discards it too
    ++depth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    GameObject* innerScope = templateRoot ? object : scope;
    try {
        for (auto it = json.begin(); it != json.end(); ++it)
            if (!objectKeys.count(it.key())) throw ContentError("unknown object key \"" + it.key() + "\"");
        if (json.contains("set")) throw ContentError("\"set\" belongs to template instances");
        if (auto t = json.find("tag"); t != json.end()) object->setTag(t->get<std::string>());
        if (auto l = json.find("layer"); l != json.end()) object->setLayer(l->get<int>());
        readPlacement(json, object->transform());
        if (auto cs = json.find("components"); cs != json.end())
            for (const auto& c : *cs) readComponent(*object, c, innerScope);
        if (auto a = json.find("active"); a != json.end()) object->setActive(a->get<bool>());
    } catch (ContentError& e) {
        throw e.atObject(path).inFile(file);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(std::string("wrong value: ") + e.what()).atObject(path).inFile(file);
    }
    if (auto children = json.find("children"); children != json.end())
        for (const auto& child : *children) buildObject(child, &object->transform(), innerScope, file, path);
    return object;
}

// A template instance: the template's tree with the instance's name, placement, activity and
// "set" overrides; the template's own references stay inside the instance.
GameObject* ContentLoader::buildTemplateInstance(const nlohmann::json& json, Transform* parent, GameObject* scope,
                                                 const std::string& file, const std::string& parentPath) {
    const std::string templatePath = json["template"].is_string() ? json["template"].get<std::string>() : "";
    std::shared_ptr<Template> source;
    const std::string shownName = json.value("name", templatePath);
    const std::string path = parentPath.empty() ? shownName : parentPath + "/" + shownName;
    try {
        source = engine::assets().load<Template>(templatePath);
    } catch (ContentError& e) {
        throw e.atObject(path).inFile(file);
    }
    nlohmann::json merged = source->json();
    try {
        const nlohmann::json* overrides = json.contains("set") ? &json["set"] : nullptr;
        merged["components"] = mergedComponents(source->json().value("components", nlohmann::json::array()), overrides);
    } catch (ContentError& e) {
        throw e.atObject(path).inFile(file);
    }
    for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
        if (json.contains(key)) merged[key] = json[key];
    GameObject* object = buildObject(merged, parent, nullptr, source->file(), parentPath, true);
    if (auto children = json.find("children"); children != json.end())
        for (const auto& child : *children) buildObject(child, &object->transform(), scope, file, path);
    return object;
}

void ContentLoader::readComponent(GameObject& object, const nlohmann::json& json, GameObject* scope) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        throw ContentError("a component needs a \"type\"");
    const std::string type = json["type"];
    const TypeInfo* info = TypeRegistry::instance().find(type);
    if (!info || info->isAsset) throw ContentError("unknown component type \"" + type + "\"");
    Component* component = object.addComponent(info->createComponent());
    std::set<std::string> ignored{"type"};
    if (json.contains("enabled")) {
        if (!json["enabled"].is_boolean()) throw ContentError("\"enabled\" must be true or false").inComponent(type);
        component->setEnabled(json["enabled"].get<bool>());
        ignored.insert("enabled");
    }
    JsonFieldReader reader(json, ignored, &fixups_, scope);
    const std::size_t firstFixup = fixups_.size();
    try {
        Fields f(reader);
        component->visitFields(f);
        reader.finish();
    } catch (ContentError& e) {
        throw e.inComponent(type);
    }
    for (std::size_t i = firstFixup; i < fixups_.size(); ++i) {
        fixups_[i].objectPath = object.path();
        fixups_[i].component = type;
    }
}

void ContentLoader::resolveFixups(const std::string& file) {
    for (const RefFixup& fix : fixups_) {
        GameObject* target = nullptr;
        if (fix.scope) {
            if (fix.path == ".") target = fix.scope;
            else if (Transform* t = fix.scope->transform().find(fix.path)) target = &t->gameObject();
        }
        if (!target) { // outside a template instance, or a path from the scene's roots
            auto slash = fix.path.find('/');
            std::string first = fix.path.substr(0, slash);
            for (GameObject* root : engine_.activeScene().rootObjects())
                if (root->name() == first) {
                    if (slash == std::string::npos) target = root;
                    else if (Transform* t = root->transform().find(fix.path.substr(slash + 1)))
                        target = &t->gameObject();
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
        if (!target) throw refused("no object at \"" + fix.path + "\"");
        if (fix.target.kind != RefKind::Component) {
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

void ContentLoader::discard() {
    for (GameObject* root : builtRoots_)
        if (resolveObject(root->id())) engine_.destroyImmediate(root);
    builtRoots_.clear();
    fixups_.clear();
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
        remapReferences(*root, objectMap_, componentMap_);
    } catch (...) {
        if (root) engine_.destroyImmediate(root);
        throw;
    }
    return root;
}

GameObject* ContentLoader::copyTree(const GameObject& source, Transform* parent) {
    GameObject* object = engine_.createObject(source.name(), parent);
    objectMap_.push_back({source.id(), object->id()});
    object->setTag(source.tag());
    object->setLayer(source.layer());
    object->transform().setLocalPosition(source.transform().localPosition());
    object->transform().setLocalRotation(source.transform().localRotation());
    object->transform().setLocalScale(source.transform().localScale());
    for (auto& c : source.components()) {
        const TypeInfo* info = TypeRegistry::instance().find(std::type_index(typeid(*c)));
        if (!info)
            throw ContentError(fmt::format("cannot copy \"{}\": a component type is not registered", source.name()));
        Component* made = object->addComponent(info->createComponent());
        made->setEnabled(c->enabled());
        copyFields(*c, *made);
        componentMap_.push_back({c->id(), made->id()});
    }
    for (Transform* child : source.transform().children()) copyTree(child->gameObject(), &object->transform());
    object->setActive(source.activeSelf());
    return object;
}

} // namespace engine
