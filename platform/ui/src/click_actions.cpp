/*
 * Keeps a table of click actions that are looked up by component type name and action name.
 * Registrations append to one process-wide list, and the first lookup fills in the type names from
 * the type registry. An action is stored either as a plain one or as one taking an int, and each
 * form has its own lookup.
 */
#include "platform/ui/click_actions.h"

#include "platform/content/type_registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace engine {
namespace {

struct Entry {
    std::type_index type;
    ClickActions::Info info;
    ClickActions::Action run = nullptr;
    ClickActions::IntAction runInt = nullptr;
};

std::vector<Entry>& entries() {
    // Built on the first call, so a static initialiser in any source file can register without
    // depending on the order in which files are initialised.
    static std::vector<Entry> list;
    return list;
}

// Actions register from static initialisers, maybe before their component type: the type's content
// name is looked up once every registration has run, on the first use.
std::vector<Entry>& resolved() {
    // Runs once per process, so every add must come before the first lookup: a later entry would
    // keep an empty type name.
    static const bool done = [] {
        for (Entry& e : entries()) {
            const TypeInfo* type = TypeRegistry::instance().find(e.type);
            if (!type) {
                std::fprintf(stderr, "error: click action %s::%s is on a type that is not registered\n",
                             e.info.cppType.c_str(), e.info.cppAction.c_str());
                std::abort();
            }
            e.info.type = type->name;
        }
        return true;
    }();
    (void)done;
    return entries();
}

} // namespace

bool ClickActions::add(std::type_index type, const char* cppType, const char* cppAction, const char* action,
                       const char* file, Action run) {
    // The empty first member of the info is the type name, which resolved() fills in.
    entries().push_back({type, {{}, action, cppType, cppAction, sourceTreePath(file)}, run});
    return true;
}

bool ClickActions::add(std::type_index type, const char* cppType, const char* cppAction, const char* action,
                       const char* file, IntAction run) {
    // The plain function stays null, which makes find() pass over this entry even when both names
    // match.
    entries().push_back({type, {{}, action, cppType, cppAction, sourceTreePath(file), true}, nullptr, run});
    return true;
}

ClickActions::Action ClickActions::find(std::string_view type, std::string_view action) {
    for (const Entry& e : resolved())
        if (e.info.type == type && e.info.action == action && e.run) return e.run;
    return nullptr;
}

ClickActions::IntAction ClickActions::findTakingInt(std::string_view type, std::string_view action) {
    for (const Entry& e : resolved())
        if (e.info.type == type && e.info.action == action && e.runInt) return e.runInt;
    return nullptr;
}

bool ClickActions::exists(std::string_view type, std::string_view action) {
    return find(type, action) || findTakingInt(type, action);
}

std::vector<ClickActions::Info> ClickActions::all() {
    std::vector<Info> out;
    for (const Entry& e : resolved()) out.push_back(e.info);
    // Sorting hides the registration order, which can differ between builds.
    std::sort(out.begin(), out.end(),
              [](const Info& a, const Info& b) { return std::tie(a.type, a.action) < std::tie(b.type, b.action); });
    return out;
}

} // namespace engine
