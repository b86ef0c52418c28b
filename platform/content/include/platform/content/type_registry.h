#pragma once
#include "platform/engine/component.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class DataAsset;

/// A registered component or data-asset type: its content name and how to make one.
struct TypeInfo {
    std::string name;
    std::type_index type;
    bool isAsset = false;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<DataAsset>()> createAsset;
};

/// Every component and data-asset type, by name. Types register once, from their .cpp file,
/// with SPIDER_COMPONENT or SPIDER_DATA_ASSET.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    template <class T>
    static bool addComponent(const char* name) {
        return instance().add({name, typeid(T), false,
                               [] {
                                   std::unique_ptr<Component> made(new T());
                                   made->frameCallbacks_ = frameCallbacksOf<T>();
                                   return made;
                               },
                               {}});
    }
    template <class T>
    static bool addAsset(const char* name) {
        return instance().add({name, typeid(T), true, {}, [] { return std::shared_ptr<DataAsset>(new T()); }});
    }

    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    /// All types sorted by name.
    std::vector<const TypeInfo*> sorted() const;

private:
    bool add(TypeInfo info);
    std::vector<TypeInfo> types_;
};

} // namespace engine

/// Registers a component class under its own name; write it in the class's .cpp, inside its namespace.
#define SPIDER_COMPONENT(T) [[maybe_unused]] static const bool spiderRegistered_##T = ::engine::TypeRegistry::addComponent<T>(#T)
/// Registers a data-asset class under its own name.
#define SPIDER_DATA_ASSET(T) [[maybe_unused]] static const bool spiderRegistered_##T = ::engine::TypeRegistry::addAsset<T>(#T)
