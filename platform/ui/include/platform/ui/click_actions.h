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
/// when the content name differs from the method's; an action that takes the binding's whole-number
/// argument ("SelectGun" of icon 2) registers with SPIDER_CLICK_ACTION_INT(_AS). The type's content
/// name is the one it is registered under (SPIDER_COMPONENT).
class ClickActions {
public:
    using Action = void (*)(Component&);
    using IntAction = void (*)(Component&, int);
    /// One registered action: its content names, the C++ names behind them and where it registers.
    struct Info {
        std::string type;      ///< the component's content name
        std::string action;    ///< the action's content name
        std::string cppType;   ///< the component's C++ class
        std::string cppAction; ///< the method it calls
        std::string file;      ///< source file of the registration, relative to the source tree
        bool takesInt = false; ///< called with the binding's argument
    };

    static bool add(std::type_index type, const char* cppType, const char* cppAction, const char* action,
                    const char* file, Action run);
    static bool add(std::type_index type, const char* cppType, const char* cppAction, const char* action,
                    const char* file, IntAction run);
    /// The registered action without an argument, or nullptr. O(actions).
    static Action find(std::string_view type, std::string_view action);
    /// The registered action that takes a whole number, or nullptr. O(actions).
    static IntAction findTakingInt(std::string_view type, std::string_view action);
    /// True when an action of either kind has these names. O(actions).
    static bool exists(std::string_view type, std::string_view action);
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
/// Lets buttons call T::Method(int) by name with the binding's "argument".
#define SPIDER_CLICK_ACTION_INT(T, Method) SPIDER_CLICK_ACTION_INT_AS(T, Method, #Method)
/// The same under the action name designers' files use for it.
#define SPIDER_CLICK_ACTION_INT_AS(T, Method, contentAction)                                                           \
    [[maybe_unused]] static const bool spiderClickActionInt_##T##_##Method =                                           \
        ::engine::ClickActions::add(typeid(T), #T, #Method, contentAction, __FILE__,                                   \
                                    [](::engine::Component& c, int argument) { static_cast<T&>(c).Method(argument); })
