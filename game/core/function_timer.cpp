/*
 * Runs delayed callbacks by giving each timer a driver component that calls its Update every
 * frame. The driver owns the timer, while activeTimerList holds plain pointers used to find timers
 * by name. Firing and stopping both end in DestroySelf, and the driver's onDestroy drops the list
 * entry when the object goes for another reason.
 */
#include "game/core/function_timer.h"

#include "platform/content.h"

#include <algorithm>

namespace game {

SPIDER_COMPONENT(FunctionTimerDriver);

std::vector<FunctionTimer*> FunctionTimer::activeTimerList;

namespace {
engine::Ref<engine::GameObject> hiddenParent;
}

FunctionTimer* FunctionTimer::Create(std::function<void()> action, float seconds, const std::string& timerName) {
    if (!hiddenParent) hiddenParent = engine::createObject("FunctionTimers");
    engine::GameObject* driverObject = engine::createObject("FunctionTimer " + timerName, &hiddenParent->transform());
    auto* driver = driverObject->addComponent<FunctionTimerDriver>();
    driver->timer = std::make_unique<FunctionTimer>();
    // This pointer stays valid only as long as the driver, so callers must not keep it past the
    // timer's end.
    FunctionTimer* made = driver->timer.get();
    made->action = std::move(action);
    made->timer = seconds;
    made->totalTime = seconds;
    made->timerName = timerName;
    made->obj = driverObject;
    driver->onUpdateCallback = [made] { made->Update(); };
    activeTimerList.push_back(made);
    return made;
}

FunctionTimer* FunctionTimer::Create(std::function<void()> action, engine::Image& image, float seconds,
                                     const std::string& timerName) {
    FunctionTimer* made = Create(std::move(action), seconds, timerName);
    made->image = &image;
    return made;
}

void FunctionTimer::Update() {
    // A timer already marked as destroyed must not count on or fire a second time.
    if (isDestroySelf) return;
    const float dt = engine::time().deltaTime;
    timer -= dt;
    // The fill drops by the frame's share of the total: 0.5 s of a 4 s timer takes off 0.125. The
    // totalTime test avoids dividing by zero.
    if (engine::Image* fill = image.get(); fill && totalTime > 0.0f)
        fill->setFillAmount(std::max(0.0f, fill->fillAmount() - dt / totalTime));
    if (timer < 0.0f) {
        if (action) action();
        DestroySelf();
    }
}

void FunctionTimer::DestroySelf() {
    isDestroySelf = true;
    if (engine::GameObject* driver = obj.get()) engine::destroy(driver);
    std::erase(activeTimerList, this);
}

void FunctionTimer::StopTimer(const std::string& name) {
    std::vector<FunctionTimer*> matching;
    for (FunctionTimer* t : activeTimerList)
        if (t->timerName == name) matching.push_back(t);
    // DestroySelf erases from activeTimerList, so the matches are gathered first; erasing inside
    // the search loop would invalidate its iterators.
    for (FunctionTimer* t : matching) t->DestroySelf();
}

void FunctionTimer::RemoveTimer(FunctionTimer* timer) { std::erase(activeTimerList, timer); }

// The timer goes with its driver, whether it fired, was stopped or its scene unloaded.
void FunctionTimerDriver::onDestroy() {
    if (timer) std::erase(FunctionTimer::activeTimerList, timer.get());
    onUpdateCallback = nullptr;
}

} // namespace game
