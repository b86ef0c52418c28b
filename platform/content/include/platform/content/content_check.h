#pragma once
#include "platform/content/content_error.h"

#include <fmt/format.h>

namespace engine {

/// Refuses a designer value outside lo..hi with a ContentError naming the field. Called from
/// visitFields after the field is visited: values set in code and defaults always pass, so only
/// a bad content file is refused.
inline void requireWithin(float value, float lo, float hi, const char* field) {
    if (!(value >= lo && value <= hi))
        throw ContentError(fmt::format("must be within {}..{}, found {}", lo, hi, value)).atField(field);
}

} // namespace engine
