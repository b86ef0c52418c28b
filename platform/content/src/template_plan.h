// Private to platform/content: its own sources (and its tests) include this; nothing else can.
#pragma once
#include "field_copy.h"
#include "platform/content/fields.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Template;
struct TypeInfo;

/// The placement keys an object's JSON gave, as read ("rotation" in degrees).
struct Placement {
    std::optional<glm::vec3> position, rotation, scale;
};

/// A template's whole tree, nested templates and "set" overrides included, as its first instance
/// was built: each further instance is made from it without reading JSON or matching a name.
/// Objects are listed in the order they are made (a parent before its children).
struct TemplatePlan {
    struct Reference {
        std::size_t ref; ///< which of the component's references, in visit order
        RefTarget target;
        std::string path;
        std::size_t scope; ///< the planned object the path is relative to
        std::string field;
    };
    struct PlannedComponent {
        const TypeInfo* type;
        std::optional<bool> enabled;
        FieldTape fields;
        std::vector<Reference> references;
    };
    struct PlannedObject {
        std::ptrdiff_t parent; ///< a planned object, or -1 for where the instance goes
        std::string name;
        std::string tag;
        int layer;
        bool active;
        Placement placement;
        std::vector<PlannedComponent> components;
        const std::string* file; ///< its template's file, for error lines (kept alive below)
        std::string path;        ///< below the instance's parent, as error lines name it
    };
    std::vector<PlannedObject> objects;
    /// The nested templates whose files the objects name.
    std::vector<std::shared_ptr<const Template>> nested;
};

} // namespace engine
