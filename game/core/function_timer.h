#pragma once
#include "platform/engine.h"
#include "platform/ui.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class FunctionTimerDriver;

/// Runs a callback once after a number of seconds of scaled time. Each timer is driven by a
/// component on its own object under a hidden parent, so a timer dies with its scene and a timer
/// whose driver died never fires.
class FunctionTimer {
public:
    std::function<void()> action;
    /// A fill image that counts the time down with the timer, or none.
    engine::Ref<engine::Image> image;
    float timer = 0.0f;
    float totalTime = 0.0f;
    std::string timerName;
    engine::Ref<engine::GameObject> obj;
    bool isDestroySelf = false;

    /// Every live timer.
    static std::vector<FunctionTimer*> activeTimerList;

    /// Starts a timer of `timer` seconds; returns it (owned by its driver).
    static FunctionTimer* Create(std::function<void()> action, float timer, const std::string& timerName = {});
    /// The same with a fill image that empties as the time runs out.
    static FunctionTimer* Create(std::function<void()> action, engine::Image& image, float timer,
                                 const std::string& timerName = {});
    /// Destroys, without running them, every active timer with that name.
    static void StopTimer(const std::string& name);
    static void RemoveTimer(FunctionTimer* timer);

    /// The per-frame step: counts down and fires once when the time drops below zero.
    void Update();

private:
    void DestroySelf();
};

/// The driver component of one timer; it owns the timer.
class FunctionTimerDriver : public engine::Component {
public:
    std::unique_ptr<FunctionTimer> timer;
    /// Invoked every frame while set (the timer's per-frame step).
    std::function<void()> onUpdateCallback;
    void onUpdate() override {
        if (onUpdateCallback) onUpdateCallback();
    }
    void onDestroy() override;
};

} // namespace game
