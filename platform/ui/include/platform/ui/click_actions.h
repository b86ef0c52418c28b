#pragma once
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

/// Component operations a designer can bind to a button by type name and action name
/// ("BonusChoser", "StopAnimation"). Each registers once from its component's .cpp with
/// SPIDER_CLICK_ACTION(Type, Method), or SPIDER_CLICK_ACTION_AS(Type, Method, "ContentAction")
/// when the content name differs from the method's. The type's content name is the one it is
/// registered under (SPIDER_COMPONENT).
class ClickActions {
public:
    using Action = void (*)(Component&);
    /// One registered action: its content names, the C++ names behind them and where it registers.
    struct Info {
        std::string type;      ///< the component's content name
        std::string action;    ///< the action's content name
        std::string cppType;   ///< the component's C++ class
        std::string cppAction; ///< the method it calls
        std::string file;      ///< source file of the registration, relative to the source tree
    };

    static bool add(std::type_index type, const char* cppType, const char* cppAction, const char* action,
                    const char* file, Action run);
    /// The registered action, or nullptr. O(actions).
    static Action find(std::string_view type, std::string_view action);
    /// Every action, sorted by type and action content names.
    static std::vector<Info> all();
};

} // namespace engine

/// Lets buttons call T::Method() by name; write it in T's .cpp, inside its namespace.
#define SPIDER_CLICK_ACTION(T, Method) SPIDER_CLICK_ACTION_AS(T, Method, #Method)
/// The same under the action name designers' files use for it.
#define SPIDER_CLICK_ACTION_AS(T, Method, contentAction)                                                               \
    [[maybe_unused]] static const bool spiderClickAction_##T##_##Method = ::engine::ClickActions::add(                 \
        typeid(T), #T, #Method, contentAction, __FILE__, [](::engine::Component& c) { static_cast<T&>(c).Method(); })
