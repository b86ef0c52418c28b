/*
 * Gives components their shared behaviour and turns handles into live objects. State changes and
 * routine requests are passed to the engine reached through the owning game object, with the
 * component's own handle id as the routine owner. Two process-wide slot tables map ids back to
 * objects and components, and a transform is found through its game object's id.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

const std::string& Component::name() const { return object_->name(); }

namespace {
std::unordered_map<std::type_index, std::string>& typeNames() {
    // Built on the first call, so a type can be registered during static initialisation, whatever
    // the order of the source files.
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}
} // namespace

void Component::nameType(std::type_index type, std::string name) { typeNames()[type] = std::move(name); }

// Looks up the exact dynamic type: an unregistered subclass reads "Component", even if its base
// has a name. The pointer stays good while other types are added, but naming the same type again
// may invalidate it.
const char* Component::typeName() const {
    auto found = typeNames().find(std::type_index(typeid(*this)));
    return found == typeNames().end() ? "Component" : found->second.c_str();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    object_->engine_.refreshComponent(this);
}

void Component::sleep() {
    if (asleep_) return;
    asleep_ = true;
    // Counts transitions, not calls: sleeping twice without a wake between adds one.
    ++sleeps_;
    object_->engine_.updateListing(this);
}

void Component::wake() {
    if (!asleep_) return;
    asleep_ = false;
    object_->engine_.updateListing(this);
}

RoutineId Component::startRoutine(Routine routine, std::string name) {
    // A refused routine has run none of its body, since it starts suspended; its frame is freed
    // when the parameter is destroyed. The 0 returned matches no routine, as ids start at 1.
    if (!object_->activeInHierarchy() || destroying_) {
        Log::error(fmt::format("Routine {} could not be started because the game object \"{}\" is inactive",
                               name.empty() ? "(unnamed)" : name, object_->name()));
        return 0;
    }
    startedRoutines_ = true;
    return object_->engine_.routines().start(id_, std::move(routine), std::move(name), typeName());
}

void Component::stopRoutine(const std::string& name) { object_->engine_.routines().stopNamed(id_, name); }
void Component::stopRoutine(RoutineId id) { object_->engine_.routines().stop(id); }
void Component::stopAllRoutines() { object_->engine_.routines().stopOwner(id_); }

void logCallbackError(const Component* component, const char* callback, const char* what) {
    // A null component also takes this branch, so the last line can dereference it. Example: "boom
    // (in Door.onUpdate of "Gate")"; during destruction the object's name is left out.
    if (!component || !component->isDestroying()) {
        Log::error(fmt::format("{} (in {}.{} of \"{}\")", what, component ? component->typeName() : "?", callback,
                               component ? component->name() : "?"));
        return;
    }
    Log::error(fmt::format("{} (in {}.{})", what, component->typeName(), callback));
}

// Handles -------------------------------------------------------------------------------------

SlotTable<GameObject>& objectTable() {
    static SlotTable<GameObject> table;
    return table;
}

SlotTable<Component>& componentTable() {
    static SlotTable<Component> table;
    return table;
}

GameObject* resolveObject(HandleId id) { return objectTable().get(id); }
Component* resolveComponent(HandleId id) { return componentTable().get(id); }
Transform* transformOf(GameObject* object) { return object ? &object->transform() : nullptr; }
HandleId objectIdOf(const GameObject* object) { return object->id(); }
HandleId componentIdOf(const Component* component) { return component->id(); }
// A transform has no id of its own and borrows its object's; transformOf makes the way back. Null
// gives an empty id here, whereas the two functions above need a real pointer.
HandleId RefTraits<Transform>::idOf(const Transform* p) { return p ? p->gameObject().id() : HandleId{}; }

void throwMissing(const char* what, const char* field) {
    if (field && *field)
        throw MissingReferenceError(fmt::format("Missing reference: the {} in field \"{}\" is not set or has been "
                                                "destroyed",
                                                what, field));
    throw MissingReferenceError(fmt::format("Missing reference: the {} is not set or has been destroyed", what));
}

} // namespace engine
