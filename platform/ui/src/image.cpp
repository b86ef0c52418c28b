/*
 * Extends the graphic with a sprite that can be shown in part: field values are checked against
 * the fill method, and horizontal and vertical fills are cut to a smaller rectangle.
 */
#include "platform/ui/image.h"

#include "platform/content/content_check.h"
#include "platform/content/type_registry.h"

#include <algorithm>

namespace engine {

void Image::visitFields(Fields& f) {
    Graphic::visitFields(f);
    f("sprite", sprite)("fillMethod", fillMethod)("fillAmount", fillAmount_)("fillOrigin", fillOrigin);
    f("fillClockwise", fillClockwise)("preserveAspect", preserveAspect)("clipChildrenToFill", clipChildrenToFill);
    requireWithin(fillAmount_, 0.0f, 1.0f, "fillAmount");
    const int lastOrigin = fillMethod == FillMethod::Radial360 ? 3 : 1;
    // A negative origin is refused for every method, but the upper limit is skipped when there is
    // no fill.
    if (fillOrigin < 0 || (fillMethod != FillMethod::None && fillOrigin > lastOrigin))
        throw ContentError(fmt::format("must be within 0..{} for this fill method, found {}", lastOrigin, fillOrigin))
            .atField("fillOrigin");
}

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::filledPart(const Rect& rect) const {
    Rect part = rect;
    const glm::vec2 size = rect.size();
    switch (fillMethod) {
    case FillMethod::Horizontal:
        // With x from 100 to 300 and an amount of 0.25, origin 0 keeps 100 to 150 and the other
        // origin keeps 250 to 300.
        if (fillOrigin == 0) part.max.x = rect.min.x + size.x * fillAmount_;
        else part.min.x = rect.max.x - size.x * fillAmount_;
        break;
    case FillMethod::Vertical: // origin 0 is the bottom, which is the larger y
        if (fillOrigin == 0) part.min.y = rect.max.y - size.y * fillAmount_;
        else part.max.y = rect.min.y + size.y * fillAmount_;
        break;
    // A radial fill is not a rectangle, so the full one is returned.
    case FillMethod::None:
    case FillMethod::Radial360: break;
    }
    return part;
}

SPIDER_COMPONENT(Image);

} // namespace engine
