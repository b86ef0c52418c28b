#pragma once
#include "platform/content/fields.h"

#include <vector>

namespace engine {

/// One key of an AnimationCurve: a value at a time with the slopes (value per second) on which
/// the curve arrives at and leaves the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    void visitFields(Fields& f) { f("time", time)("value", value)("inTangent", inTangent)("outTangent", outTangent); }
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

/// A value over time as data: cubic Hermite segments between keys, held flat before the first key
/// and after the last. Usable as a field of any component or data asset (JSON: {"keys": [...]}).
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (startTime, startValue) to (endTime, endValue).
    static AnimationCurve linear(float startTime, float startValue, float endTime, float endValue);
    /// A curve that leaves and reaches its end values with zero slope (smoothstep between them).
    static AnimationCurve easeInOut(float startTime, float startValue, float endTime, float endValue);

    /// The curve's value at time; 0 with no keys. O(log keys), no allocation.
    float evaluate(float time) const;
    /// Inserts a key in time order (after keys of the same time).
    void addKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    void visitFields(Fields& f);

private:
    void sortKeys();
    std::vector<Keyframe> keys_;
};

} // namespace engine
