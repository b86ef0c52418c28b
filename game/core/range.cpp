/*
 * Tests, draws and clamps floats against an interval whose two ends both count as inside.
 */
#include "game/core/range.h"

namespace game {

bool Range::Validate(float value) const { return min <= value && value <= max; }
float Range::RandomValue() const { return engine::random().range(min, max); }
float Range::Clamp(float value) const { return value < min ? min : value > max ? max : value; }

} // namespace game
