/*
 * Turns queued input events into state that holds for one frame: beginFrame takes events in order
 * until one would hide an earlier press or release, and leaves the rest queued.
 */
#include "platform/engine/input.h"

namespace engine {

float Input::axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::beginFrame() {
    pointerDown_ = pointerUp_ = false;
    keysDown_.clear();
    keysUp_.clear();
    std::size_t used = 0;
    bool pointerChanged = false;
    for (; used < queue_.size(); ++used) {
        const Event& e = queue_[used];
        if (e.kind == Event::Down || e.kind == Event::Up) {
            if (pointerChanged) break; // the second change of the button waits for the next frame
            pointerChanged = true;
        }
        // A tap queued as KeyDown, KeyUp reads as down this frame and up the next; stopping here
        // also holds back the events behind it, so order is kept.
        if ((e.kind == Event::KeyDown && keysUp_.count(e.key)) || (e.kind == Event::KeyUp && keysDown_.count(e.key)))
            break;
        switch (e.kind) {
        case Event::Down:
            pointerPosition_ = e.at;
            if (!pointerHeld_) pointerDown_ = true;
            pointerHeld_ = true;
            break;
        case Event::Move: pointerPosition_ = e.at; break;
        case Event::Up:
            if (pointerHeld_) pointerUp_ = true;
            pointerHeld_ = false;
            break;
        case Event::KeyDown:
            // A repeated KeyDown for a key already held is not a new press.
            if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
            keysHeld_.insert(e.key);
            break;
        case Event::KeyUp:
            if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
            break;
        }
    }
    // The event that stopped the loop is now first, and the sets cleared next frame let it
    // through.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
}

} // namespace engine
