#pragma once
#include "platform/ui.h"

namespace game {

/// The cosmetic fill of a start-up bar: it advances with time, not with load progress, and stops
/// at the first value of at least 0.85 until the minimum time is up.
struct BarFill {
    float elapsed = 0.0f;
    /// One frame of filling; false once minTime has passed (nothing is changed then).
    bool advance(engine::Image& bar, float minTime) {
        if (elapsed >= minTime) return false;
        elapsed += engine::time().deltaTime;
        if (bar.fillAmount() < 0.85f) bar.setFillAmount(elapsed / minTime);
        return true;
    }
};

} // namespace game
