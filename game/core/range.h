#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// A float interval [min, max].
class Range {
public:
    float min = 0.0f;
    float max = 0.0f;

    Range() = default;
    Range(float min, float max) : min(min), max(max) {}
    virtual ~Range() = default;

    /// True when min <= value <= max.
    virtual bool Validate(float value) const;
    /// Uniform in [min, max], both ends included, from the engine's random source.
    virtual float RandomValue() const;
    virtual float Clamp(float value) const;

    virtual void visitFields(engine::Fields& f) { f("min", min)("max", max); }
};

} // namespace game
