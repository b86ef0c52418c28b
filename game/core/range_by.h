#pragma once
#include "game/core/range.h"

namespace game {

/// A range around `from`: min and max are distances below and above it, so the bounds are
/// from - min and from + max.
class RangeBy : public Range {
public:
    float from = 0.0f;

    RangeBy() = default;
    RangeBy(float from, float min, float max) : Range(min, max), from(from) {}

    bool Validate(float value) const override;
    float RandomValue() const override;
    float Clamp(float value) const override;

    void visitFields(engine::Fields& f) override { f("from", from)("min", min)("max", max); }
};

} // namespace game
