/*
 * Extends the graphic with a string and its font and layout settings.
 */
#include "platform/ui/text.h"

#include "platform/content/content_check.h"
#include "platform/content/type_registry.h"

namespace engine {

void Text::visitFields(Fields& f) {
    Graphic::visitFields(f);
    f("text", text)("fontSize", fontSize)("alignment", alignment)("wrap", wrap)("outline", outline);
    // The negated test refuses NaN as well.
    if (!(fontSize > 0.0f)) throw ContentError(fmt::format("must be above 0, found {}", fontSize)).atField("fontSize");
}

SPIDER_COMPONENT(Text);

} // namespace engine
