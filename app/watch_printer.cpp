/*
 * Prints one line per watched name at each whole second of game time. The frame hook asks the
 * seconds counter which seconds are due, and the printing looks every name up afresh, so an object
 * created or destroyed between seconds is reported correctly.
 */
#include "app/watch_printer.h"

#include "platform/engine.h"
#include "platform/ui.h"

#include <fmt/format.h>

#include <cstdio>

std::string WatchPrinter::describeInterface(engine::GameObject& object) {
    std::string out;
    if (auto* text = object.getComponent<engine::Text>()) out += " text \"" + text->text + "\"";
    // An image with no fill method adds nothing to the line.
    if (auto* image = object.getComponent<engine::Image>(); image && image->fillMethod != engine::FillMethod::None)
        out += fmt::format(" fill {:.3f}", image->fillAmount());
    return out;
}

void WatchPrinter::afterFrame(engine::Engine& engine, double gameTime) {
    if (!names_.empty()) seconds_.reach(gameTime, [&](long second) { print(engine, second); });
}

void WatchPrinter::print(engine::Engine& engine, long second) {
    for (const auto& name : names_) {
        // Inactive objects are included in the search so that they print "active 0" instead of
        // "missing".
        engine::GameObject* object = engine.findIncludingInactive(name);
        std::string line;
        if (!object) {
            line = fmt::format("watch: t={} {} missing", second, name);
        } else {
            glm::vec3 w = object->transform().position();
            glm::vec3 l = object->transform().localPosition();
            line = fmt::format("watch: t={} {} world {:.3f} {:.3f} {:.3f} local {:.3f} {:.3f} {:.3f} active {}", second,
                               name, w.x, w.y, w.z, l.x, l.y, l.z, object->activeInHierarchy() ? 1 : 0);
            // The callback may be empty, and calling an empty std::function would throw.
            if (extras_) line += extras_(*object);
        }
        std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
}
