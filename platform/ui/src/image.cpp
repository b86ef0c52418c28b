#include "platform/ui/image.h"

#include "platform/content/content_check.h"
#include "platform/content/type_registry.h"

#include <algorithm>

namespace engine {

void Image::visitFields(Fields& f) {
    Graphic::visitFields(f);
    f("sprite", sprite)("fillMethod", fillMethod)("fillAmount", fillAmount_)("fillOrigin", fillOrigin);
    f("fillClockwise", fillClockwise)("preserveAspect", preserveAspect);
    requireWithin(fillAmount_, 0.0f, 1.0f, "fillAmount");
    const int lastOrigin = fillMethod == FillMethod::Radial360 ? 3 : 1;
    if (fillOrigin < 0 || (fillMethod != FillMethod::None && fillOrigin > lastOrigin))
        throw ContentError(fmt::format("must be within 0..{} for this fill method, found {}", lastOrigin, fillOrigin))
            .atField("fillOrigin");
}

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

SPIDER_COMPONENT(Image);

} // namespace engine
