/*
 * Applies the range operations around a centre: from 10, min 2 and max 3 give bounds 8 and 13.
 */
#include "game/core/range_by.h"

namespace game {

bool RangeBy::Validate(float value) const { return from - min <= value && value <= from + max; }
float RangeBy::RandomValue() const { return engine::random().range(from - min, from + max); }
float RangeBy::Clamp(float value) const {
    const float low = from - min, high = from + max;
    return value < low ? low : value > high ? high : value;
}

} // namespace game
