#pragma once
#include "platform/content/fields.h"

namespace engine {

/// The sky as a vertical gradient: `top` straight up, `horizon` level with the eye, `bottom`
/// straight down.
struct SkyMaterial {
    Color top{0.36f, 0.56f, 0.85f, 1.0f};
    Color horizon{0.85f, 0.90f, 0.95f, 1.0f};
    Color bottom{0.45f, 0.45f, 0.50f, 1.0f};
    void visitFields(Fields& f) { f("top", top)("horizon", horizon)("bottom", bottom); }
    friend bool operator==(const SkyMaterial&, const SkyMaterial&) = default;
};

} // namespace engine
