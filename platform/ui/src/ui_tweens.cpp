/*
 * Builds tweens on single widget properties by handing tweenValue the widget's address, a getter,
 * a setter, the end value and the duration.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/tween/tweening.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

#include <algorithm>

namespace engine {

// The tween ends before its widget is gone, so the captured references never dangle.
Tween tweenFillAmount(Image& image, float to, float seconds) {
    return tweenValue(
        &image, [&image] { return image.fillAmount(); }, [&image](float v) { image.setFillAmount(v); }, to, seconds);
}

Tween tweenColor(Graphic& graphic, Color to, float seconds) {
    return tweenValue(
        &graphic, [&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; }, to, seconds);
}

// The setter clamps each step to 0..1, so a step of 1.2 is set as 1.0; the end value itself is
// passed on unclamped.
Tween tweenAlpha(CanvasGroup& group, float to, float seconds) {
    return tweenValue(
        &group, [&group] { return group.alpha(); }, [&group](float v) { group.setAlpha(std::clamp(v, 0.0f, 1.0f)); },
        to, seconds);
}

} // namespace engine
