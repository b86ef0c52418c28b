#pragma once
#include "platform/content/fields.h"
#include "platform/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;

// Interface tweens on top of the tween kind: out-quad, one pass, scaled time unless the handle
// says otherwise; each belongs to its widget and ends quietly when the widget is destroyed.

/// Tweens an image's fill amount to `to`; every value is clamped to 0..1 as setFillAmount does.
Tween tweenFillAmount(Image& image, float to, float seconds);
/// Tweens a graphic's colour (a text's, an image's) to `to`, alpha included.
Tween tweenColor(Graphic& graphic, Color to, float seconds);
/// Tweens a canvas group's alpha to `to`, clamped to 0..1.
Tween tweenAlpha(CanvasGroup& group, float to, float seconds);

} // namespace engine
