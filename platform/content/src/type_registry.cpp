#include "platform/content/type_registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {

std::string sourceTreePath(const char* file) {
    constexpr std::string_view root = SPIDER_SOURCE_ROOT "/";
    std::string_view path = file;
    if (path.starts_with(root)) path.remove_prefix(root.size());
    return std::string(path);
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

bool TypeRegistry::add(TypeInfo info) {
    if (find(info.name)) {
        std::fprintf(stderr, "error: type \"%s\" registered twice\n", info.name.c_str());
        std::abort();
    }
    if (!info.isAsset) Component::nameType(info.type, info.name);
    types_.push_back(std::move(info));
    return true;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    for (const auto& t : types_)
        if (t.name == name) return &t;
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    for (const auto& t : types_)
        if (t.type == type) return &t;
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::sorted() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(&t);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

} // namespace engine
