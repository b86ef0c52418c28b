#pragma once
#include "app/whole_seconds.h"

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
    explicit WatchPrinter(std::vector<std::string> names) : names_(std::move(names)) {}
    /// Prints for every whole second reached since the last call.
    void afterFrame(engine::Engine& engine, double gameTime);

private:
    void print(engine::Engine& engine, long second);
    std::vector<std::string> names_;
    WholeSeconds seconds_;
};
