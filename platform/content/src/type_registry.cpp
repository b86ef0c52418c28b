/*
 * Keeps one list of registered types and finds them by name or by C++ type, through two maps that
 * hold positions in that list.
 */
#include "platform/content/type_registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {

std::string sourceTreePath(const char* file) {
    constexpr std::string_view root = SPIDER_SOURCE_ROOT "/";
    std::string_view path = file;
    // A path outside the source root is returned unchanged.
    if (path.starts_with(root)) path.remove_prefix(root.size());
    return std::string(path);
}

TypeRegistry& TypeRegistry::instance() {
    // Built on first use, so static initializers in other source files can register types in
    // whatever order they run.
    static TypeRegistry registry;
    return registry;
}

bool TypeRegistry::add(TypeInfo info) {
    if (find(info.name)) {
        std::fprintf(stderr, "error: type \"%s\" registered twice\n", info.name.c_str());
        std::abort();
    }
    if (!info.isAsset) Component::nameType(info.type, info.name);
    // The size before push_back is the new entry's position, 0 for the first type, so both maps
    // must be filled before the push.
    byName_.emplace(info.name, types_.size());
    byType_.emplace(info.type, types_.size()); // the first registration of a class answers for it
    types_.push_back(std::move(info));
    return true;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &types_[it->second];
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : &types_[it->second];
}

std::vector<const TypeInfo*> TypeRegistry::sorted() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(&t);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

} // namespace engine
