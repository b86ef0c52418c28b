#pragma once
#include "app/whole_seconds.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

/// Prints `watch: t=SECONDS NAME world X Y Z local X Y Z active 0|1` for each watched object at
/// every whole second of game time, followed by what its interface shows (text, fill).
class WatchPrinter {
public:
    /// Describes what an object shows on the interface (` text "..."`, ` fill F`), or "".
    using Extras = std::function<std::string(engine::GameObject&)>;
    WatchPrinter(std::vector<std::string> names, Extras extras)
        : names_(std::move(names)), extras_(std::move(extras)) {}
    /// What an object shows on the interface for watch lines: its text and its image's fill.
    static std::string describeInterface(engine::GameObject& object);
    /// Prints for every whole second reached since the last call.
    void afterFrame(engine::Engine& engine, double gameTime);

private:
    void print(engine::Engine& engine, long second);
    std::vector<std::string> names_;
    Extras extras_;
    WholeSeconds seconds_;
};
