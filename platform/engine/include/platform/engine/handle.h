#pragma once
#include "platform/engine/id_pool.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Transform;

/// Thrown when code dereferences a handle whose target has been destroyed (or was never set).
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Removals from every slot table so far: while it stands still, every item looked up before is
/// still live. A plain counter, so the check made on each contact event's delivery is one read.
inline std::uint64_t slotRemovals = 0;

/// Slots of live things with generation counters. Process-wide, so a handle kept across engine
/// instances or scene loads can never reach a newer occupant of its old slot.
template <class T>
class SlotTable {
public:
    HandleId add(T* item) {
        const HandleId id = ids_.take();
        if (id.index == slots_.size()) slots_.push_back({});
        slots_[id.index] = {item, id.generation};
        return id;
    }
    void remove(HandleId id) {
        if (!ids_.holds(id)) return;
        ids_.release(id.index);
        slots_[id.index].item = nullptr;
        ++slotRemovals;
    }
    /// The live item, or nullptr for an empty or stale handle. O(1), one read.
    T* get(HandleId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.item : nullptr;
    }

private:
    // The item beside the generation it was added under, so a lookup reads one place; ids_ owns
    // the free list and the generations themselves.
    struct Slot {
        T* item = nullptr;
        std::uint32_t generation = 0;
    };
    IdPool ids_;
    std::vector<Slot> slots_;
};
SlotTable<GameObject>& objectTable();
SlotTable<Component>& componentTable();

/// Resolves a handle stored in a Ref; kept out of line so Ref stays a header-only value.
GameObject* resolveObject(HandleId id);
Component* resolveComponent(HandleId id);
/// Objects and components freed so far: a pointer resolved before stays valid while it is unchanged.
inline std::uint64_t handlesFreed() { return slotRemovals; }
Transform* transformOf(GameObject* object);
HandleId objectIdOf(const GameObject* object);
HandleId componentIdOf(const Component* component);
[[noreturn]] void throwMissing(const char* what, const char* field);

/// dynamic_cast<T*>(from), remembered per dynamic type: a type seen before costs a compare of its
/// type info and an add instead of a walk of the class hierarchy. The same answer in every case;
/// the memo is per thread, so threads never share one.
template <class T, class From>
T* castTo(From* from) {
    if constexpr (std::is_base_of_v<T, From>) {
        return from;
    } else {
        if (!from) return nullptr;
        struct Memo {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool is = false;
        };
        thread_local std::array<Memo, 4> memos{};
        const std::type_info* type = &typeid(*from);
        Memo& memo = memos[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 3];
        if (memo.type != type) {
            T* to = dynamic_cast<T*>(from);
            memo = {type, to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : 0,
                    to != nullptr};
            return to;
        }
        if (!memo.is) return nullptr;
        return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(from)) + memo.offset);
    }
}

template <class T>
struct RefTraits {
    static T* resolve(HandleId id) { return castTo<T>(resolveComponent(id)); }
    static HandleId idOf(const T* p) { return p ? componentIdOf(p) : HandleId{}; }
    static constexpr const char* kind = "component";
};
template <>
struct RefTraits<GameObject> {
    static GameObject* resolve(HandleId id) { return resolveObject(id); }
    static HandleId idOf(const GameObject* p) { return p ? objectIdOf(p) : HandleId{}; }
    static constexpr const char* kind = "object";
};
template <>
struct RefTraits<Transform> {
    static Transform* resolve(HandleId id) { return transformOf(resolveObject(id)); }
    static HandleId idOf(const Transform* p);
    static constexpr const char* kind = "transform";
};

/// Untyped part of a Ref, used by content loading to fill and remap references.
class RefBase {
public:
    HandleId id() const { return id_; }
    void setId(HandleId id) { id_ = id; }
    /// The field name shown when an empty reference is dereferenced (set by content loading).
    const char* field() const { return field_; }
    void setField(const char* field) { field_ = field; }

protected:
    HandleId id_{};
    const char* field_ = nullptr;
};

/// A weak handle to a game object, its transform or one of its components. Reads as empty once
/// the target is destroyed; dereferencing an empty handle throws MissingReferenceError.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) { id_ = RefTraits<T>::idOf(target); }
    Ref(const T& target) { id_ = RefTraits<T>::idOf(&target); }
    template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other) {
        id_ = RefTraits<T>::idOf(other.get());
    }

    /// The target, or nullptr when empty. One table lookup.
    T* get() const { return id_.empty() ? nullptr : RefTraits<T>::resolve(id_); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) throwMissing(RefTraits<T>::kind, field_);
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

} // namespace engine
