#include "app/autoplay/finger.h"

#include "platform/engine.h"

#include <algorithm>

void Finger::hold(engine::Input& input, glm::vec2 anchor, float steer) {
    steer = std::clamp(steer, -maxSteer, maxSteer);
    if (!anchor_) {
        anchor_ = anchor;
        last_ = 0.0f;
        input.queuePointerDown(anchor);
        return; // the steering takes its anchor from the press frame's position, so move later
    }
    // A move queued behind the press (a tap's events still waiting) would land on the press's
    // frame and shift the steering's anchor by the whole steer.
    if (input.queuedEvents() > 0) return;
    if (steer == last_) return;
    last_ = steer;
    input.queuePointerMove({anchor_->x + steer * static_cast<float>(input.screenSize().x), anchor_->y});
}

void Finger::point(engine::Input& input, glm::vec2 anchor, glm::vec2 point) {
    if (!anchor_) {
        anchor_ = anchor;
        lastPoint_ = anchor;
        input.queuePointerDown(anchor);
        return; // the stick centres on the press frame's position, so move later
    }
    if (input.queuedEvents() > 0) return; // as in hold: the press must land first
    if (point == lastPoint_) return;
    lastPoint_ = point;
    input.queuePointerMove(point);
}

void Finger::lift(engine::Input& input) {
    if (!anchor_) return;
    anchor_.reset();
    input.queuePointerUp();
}

void Finger::tap(engine::Input& input, glm::vec2 point) {
    lift(input);
    input.queuePointerDown(point);
    input.queuePointerUp();
}
