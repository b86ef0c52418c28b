#pragma once

namespace engine {

/// Facts about the device the game runs on.
struct SystemInfo {
    /// Physical memory in megabytes.
    static int systemMemorySize();
};

} // namespace engine
