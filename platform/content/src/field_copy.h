// Private to platform/content: its own sources (and its tests) include this; nothing else can.
#pragma once
#include "platform/content/fields.h"
#include "platform/engine/handle.h"

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Asset;
class Component;
class GameObject;

/// A component's designer-set fields in visit order, converted: played back into a fresh
/// component of the same type, it gives the fields the component it was taken from had.
struct FieldTape {
    using Value = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, Color, std::size_t,
                               HandleId, std::shared_ptr<Asset>>;
    std::vector<Value> values;
    /// The references' places in the source, in visit order (valid while the source lives).
    std::vector<RefBase*> refs;
    /// Set when the source holds a data asset given in place: each copy must read its own.
    bool holdsInlineAsset = false;
};

/// Takes a component's fields.
FieldTape recordFields(Component& from);
/// Gives a component a tape's fields; `refs`, when given, receives the places of its references
/// in visit order.
void playFields(const FieldTape& tape, Component& to, std::vector<RefBase*>* refs = nullptr);

/// Copies every designer-set field of one component into another of the same type.
void copyFields(Component& from, Component& to);
/// Points the references inside a copied tree at the copies of what they pointed at.
void remapReferences(GameObject& root, const std::vector<std::pair<HandleId, HandleId>>& objects,
                     const std::vector<std::pair<HandleId, HandleId>>& components);

} // namespace engine
