#pragma once
#include "platform/content/fields.h"

namespace engine {

/// How a tween's progress is shaped over time. Out-quad is the default of every tween.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

const EnumInfo& enumInfo(Ease);

/// The eased value of progress t in 0..1; exactly 0 at t <= 0 and 1 at t >= 1. Back and elastic
/// eases leave 0..1 in between. A few floating-point operations, no allocation.
float applyEase(Ease ease, float t);

} // namespace engine
