#pragma once
// Tweening: transform and value tweens with eases, loops, relative mode, delays, ids and
// callbacks; delayed calls in scaled or real time; the designer-made TweenAnimation component.
// Everything runs headless and deterministically on the engine's clocks.
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tween_service.h"
#include "platform/tween/tweening.h"
