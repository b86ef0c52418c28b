#include "platform/ui/click_actions.h"

#include <string>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::string type, action;
    ClickActions::Action run;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

} // namespace

bool ClickActions::add(const char* type, const char* action, Action run) {
    entries().push_back({type, action, run});
    return true;
}

ClickActions::Action ClickActions::find(std::string_view type, std::string_view action) {
    for (const Entry& e : entries())
        if (e.type == type && e.action == action) return e.run;
    return nullptr;
}

} // namespace engine
