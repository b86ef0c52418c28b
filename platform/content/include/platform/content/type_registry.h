#pragma once
#include "platform/engine/component.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class DataAsset;

/// A registered component or data-asset type: its content name, the C++ class behind it and how
/// to make one.
struct TypeInfo {
    std::string name;    ///< content name, as scene, template and data files write it
    std::string cppName; ///< the C++ class, as its registration line names it
    std::string file;    ///< source file of the registration, relative to the source tree
    std::type_index type;
    bool isAsset = false;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<DataAsset>()> createAsset;
};

/// A registration's __FILE__ relative to the source tree (as given when it lies elsewhere).
std::string sourceTreePath(const char* file);

/// Every component and data-asset type, by name. Types register once, from their .cpp file,
/// with SPIDER_COMPONENT or SPIDER_DATA_ASSET (or their _AS forms for a content name of its own).
class TypeRegistry {
public:
    static TypeRegistry& instance();

    template <class T>
    static bool addComponent(const char* name, const char* cppName, const char* file) {
        return instance().add({name,
                               cppName,
                               sourceTreePath(file),
                               typeid(T),
                               false,
                               [] {
                                   std::unique_ptr<Component> made(new T());
                                   made->frameCallbacks_ = frameCallbacksOf<T>();
                                   made->contactCallbacks_ = contactCallbacksOf<T>();
                                   return made;
                               },
                               {}});
    }
    template <class T>
    static bool addAsset(const char* name, const char* cppName, const char* file) {
        return instance().add({name, cppName, sourceTreePath(file), typeid(T), true, {}, [] {
                                   return std::shared_ptr<DataAsset>(new T());
                               }});
    }

    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    /// All types sorted by name.
    std::vector<const TypeInfo*> sorted() const;

private:
    bool add(TypeInfo info);
    std::vector<TypeInfo> types_;
    // Content reads look a type up once per component; both indexes hold places in types_.
    std::unordered_map<std::string, std::size_t> byName_;
    std::unordered_map<std::type_index, std::size_t> byType_;
};

} // namespace engine

/// Registers a component class under its own name; write it in the class's .cpp, inside its namespace.
#define SPIDER_COMPONENT(T) SPIDER_COMPONENT_AS(T, #T)
/// Registers a component class under the content name designers' files use for it.
#define SPIDER_COMPONENT_AS(T, contentName)                                                                            \
    [[maybe_unused]] static const bool spiderRegistered_##T =                                                          \
        ::engine::TypeRegistry::addComponent<T>(contentName, #T, __FILE__)
/// Registers a data-asset class under its own name.
#define SPIDER_DATA_ASSET(T) SPIDER_DATA_ASSET_AS(T, #T)
/// Registers a data-asset class under the content name designers' files use for it.
#define SPIDER_DATA_ASSET_AS(T, contentName)                                                                           \
    [[maybe_unused]] static const bool spiderRegistered_##T =                                                          \
        ::engine::TypeRegistry::addAsset<T>(contentName, #T, __FILE__)
