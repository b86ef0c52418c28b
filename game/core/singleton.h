#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <typeindex>

namespace game {

/// Base of the singleton family: one static instance per component type T. Every singleton of the
/// game, in this family or not, is reached the same way: T::Instance().
template <class T>
class Singleton : public engine::Component {
protected:
    static inline engine::Ref<T> instance_;

    /// T's registered type name, used to name objects made on demand.
    static std::string typeNameOfT() {
        const engine::TypeInfo* info = engine::TypeRegistry::instance().find(std::type_index(typeid(T)));
        return info ? info->name : "Singleton";
    }
};

} // namespace game
