// Private to platform/content: its own sources (and its tests) include this; nothing else can.
#pragma once
#include "platform/engine/handle.h"

#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;

/// Copies every designer-set field of one component into another of the same type.
void copyFields(Component& from, Component& to);
/// Points the references inside a copied tree at the copies of what they pointed at.
void remapReferences(GameObject& root, const std::vector<std::pair<HandleId, HandleId>>& objects,
                     const std::vector<std::pair<HandleId, HandleId>>& components);

} // namespace engine
