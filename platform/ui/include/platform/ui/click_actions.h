#pragma once
#include <string_view>

namespace engine {

class Component;

/// Component operations a designer can bind to a button by type name and action name
/// ("BonusChoser", "StopAnimation"). Each registers once from its component's .cpp with
/// SPIDER_CLICK_ACTION(Type, Method).
class ClickActions {
  public:
    using Action = void (*)(Component&);
    static bool add(const char* type, const char* action, Action run);
    /// The registered action, or nullptr. O(actions).
    static Action find(std::string_view type, std::string_view action);
};

} // namespace engine

/// Lets buttons call T::Method() by name; write it in T's .cpp, inside its namespace.
#define SPIDER_CLICK_ACTION(T, Method)                                                                       \
    [[maybe_unused]] static const bool spiderClickAction_##T##_##Method = ::engine::ClickActions::add(       \
        #T, #Method, [](::engine::Component& c) { static_cast<T&>(c).Method(); })
