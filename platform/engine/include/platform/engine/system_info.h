#pragma once

namespace engine {

/// Facts about the device the game runs on.
struct SystemInfo {
    /// Physical memory in megabytes (or the override, when one is set).
    static int systemMemorySize();
    /// Makes systemMemorySize report megabytes instead of the device's memory; 0 removes it.
    /// For tests and for trying the game as a smaller device would run it.
    static void overrideSystemMemorySize(int megabytes);
};

} // namespace engine
