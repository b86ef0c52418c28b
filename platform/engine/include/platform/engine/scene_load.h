#pragma once
#include "platform/engine/event.h"

#include <string>

namespace engine {

/// An asynchronous single-scene load. Progress climbs to 0.9 while the scene is read; with
/// allowActivation false it waits there; once activated the old scene is torn down, the new one
/// built, progress reads 1 and completed is raised.
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// Set false to hold the load at 0.9 until set true again.
    bool allowActivation = true;
    int buildIndex() const { return buildIndex_; }
    const std::string& sceneName() const { return name_; }
    Event<> completed;

private:
    friend class Engine;
    int buildIndex_ = -1;
    std::string name_;
    std::string file_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool read_ = false;
    bool async_ = true;
};

} // namespace engine
