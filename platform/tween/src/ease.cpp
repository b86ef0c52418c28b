/*
 * Turns linear progress t into eased progress for the tween clock. applyEase pins both ends, then
 * picks one formula per curve; the power and bounce curves share small helpers, and the rest are
 * written out in place. Out forms are the in forms mirrored in time and value, and in-out forms
 * join two half-size curves at 0.5. Nothing here keeps state apart from the name table, which is
 * built once.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

// The unnamed argument only selects the overload. The table is built on the first call and
// returned by reference afterwards; its numbers are written by hand, so they have to agree with
// the values of Ease.
const EnumInfo& enumInfo(Ease) {
    static const EnumInfo info{{{"Linear", 0},      {"InQuad", 1},     {"OutQuad", 2},     {"InOutQuad", 3},
                                {"InCubic", 4},     {"OutCubic", 5},   {"InOutCubic", 6},  {"InQuart", 7},
                                {"OutQuart", 8},    {"InOutQuart", 9}, {"InQuint", 10},    {"OutQuint", 11},
                                {"InOutQuint", 12}, {"InSine", 13},    {"OutSine", 14},    {"InOutSine", 15},
                                {"InExpo", 16},     {"OutExpo", 17},   {"InOutExpo", 18},  {"InCirc", 19},
                                {"OutCirc", 20},    {"InOutCirc", 21}, {"InBack", 22},     {"OutBack", 23},
                                {"InOutBack", 24},  {"InElastic", 25}, {"OutElastic", 26}, {"InOutElastic", 27},
                                {"InBounce", 28},   {"OutBounce", 29}, {"InOutBounce", 30}}};
    return info;
}

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float backOvershoot = 1.70158f;

// Needs n of at least 1: r starts as t and is multiplied n - 1 times, so n = 3 gives t * t * t.
float power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// The in, out and in-out forms of t^n.
float inPower(float t, int n) { return power(t, n); }
// For n = 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375: fast at first, slow at the end.
float outPower(float t, int n) { return 1.0f - power(1.0f - t, n); }
// The factor 2^(n-1) brings the first half to exactly 0.5 at t = 0.5, where the second half
// starts; for n = 3 that is 4 * 0.125.
float inOutPower(float t, int n) {
    if (t < 0.5f) return power(2.0f, n - 1) * power(t, n);
    return 1.0f - power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of the same steepness, each shifted so its lowest point lies at the middle of its
// stretch. The added constants are those lowest values, chosen so that neighbouring arcs meet at
// 1: at t = 2/d the second arc gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

// The end checks make 0 and 1 exact, which the formulas alone do not: InExpo at 0 would give
// 2^-10, about 0.001. They also keep the square roots of the circular curves within their domain.
// Results may leave 0..1 in between: OutElastic at t = 0.15 is about 1.35.
float applyEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return inPower(t, 2);
    case Ease::OutQuad: return outPower(t, 2);
    case Ease::InOutQuad: return inOutPower(t, 2);
    case Ease::InCubic: return inPower(t, 3);
    case Ease::OutCubic: return outPower(t, 3);
    case Ease::InOutCubic: return inOutPower(t, 3);
    case Ease::InQuart: return inPower(t, 4);
    case Ease::OutQuart: return outPower(t, 4);
    case Ease::InOutQuart: return inOutPower(t, 4);
    case Ease::InQuint: return inPower(t, 5);
    case Ease::OutQuint: return outPower(t, 5);
    case Ease::InOutQuint: return inOutPower(t, 5);
    case Ease::InSine: return 1.0f - std::cos(t * pi / 2.0f);
    case Ease::OutSine: return std::sin(t * pi / 2.0f);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1.0f) / 2.0f;
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    // Below zero until t reaches backOvershoot / (backOvershoot + 1), about 0.63, so the value
    // first backs away from its target.
    case Ease::InBack: return (backOvershoot + 1.0f) * t * t * t - backOvershoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (backOvershoot + 1.0f) * u * u * u + backOvershoot * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = backOvershoot * 1.525f;
        if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * pi / 3.0f));
    case Ease::OutElastic: return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * pi / 3.0f)) + 1.0f;
    case Ease::InOutElastic: {
        const float s = std::sin((20.0f * t - 11.125f) * (2.0f * pi / 4.5f));
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f
                        : (std::exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
    }
    case Ease::InBounce: return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // A value that matches no case runs linear.
    return t;
}

} // namespace engine
