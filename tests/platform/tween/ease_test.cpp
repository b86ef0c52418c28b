/*
 * Checks applyEase at both ends of its range, at hand-worked midpoints and through the symmetries
 * that join a family's three curves. The families table drives the middle test: its in-ease value
 * at one half is the fixed reference, and the out and in-out eases are compared with the in-ease
 * instead of with numbers of their own. The last test covers how far curves may leave the range 0
 * to 1.
 */
#include "platform/content.h"
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace engine;

namespace {

struct Family {
    const char* name;
    Ease in, out, inOut;
    float inAtHalf;       // the in-ease at t = 0.5, worked out by hand
    bool inOutIsJoinedIn; // in-out(t) = in(2t) / 2 on the first half
};

const float pi = std::numbers::pi_v<float>;
// Elastic: (5 - 10.75) * 120 degrees is -690, the same angle as 30, so the sine is 0.5 and the
// value -1/64. Bounce is one minus the out-ease at one half, 0.75 + 0.015625.
const Family families[] = {
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, 0.25f, true},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, 0.125f, true},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, 0.0625f, true},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, 0.03125f, true},
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, 1.0f - std::cos(pi / 4.0f), true},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, 1.0f / 32.0f, true},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, 1.0f - std::sqrt(0.75f), true},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, 2.70158f * 0.125f - 1.70158f * 0.25f, false},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
     -std::sin((5.0f - 10.75f) * 2.0f * pi / 3.0f) / 32.0f, false},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, 1.0f - 0.765625f, true},
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (const auto& [name, value] : enumInfo(Ease{}).values) {
        const Ease ease = static_cast<Ease>(value);
        EXPECT_EQ(applyEase(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(applyEase(ease, 1.0f), 1.0f) << name;
        EXPECT_EQ(applyEase(ease, -0.5f), 0.0f) << name;
        EXPECT_EQ(applyEase(ease, 1.5f), 1.0f) << name;
    }
    // Ten families of three plus Linear; a new enumerator fails here until the count is raised.
    EXPECT_EQ(enumInfo(Ease{}).values.size(), 31u);
}

// Out is the in-ease turned half a turn; in-out joins the in-ease and the out-ease at the middle.
TEST(EaseTest, EachFamilyHasItsInValueAndTheOutAndInOutShapesFollowFromIt) {
    for (const Family& f : families) {
        EXPECT_NEAR(applyEase(f.in, 0.5f), f.inAtHalf, 1e-5f) << f.name;
        EXPECT_NEAR(applyEase(f.inOut, 0.5f), 0.5f, 1e-5f) << f.name;
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            EXPECT_NEAR(applyEase(f.out, t), 1.0f - applyEase(f.in, 1.0f - t), 1e-5f) << f.name << " at " << t;
            EXPECT_NEAR(applyEase(f.inOut, 1.0f - t), 1.0f - applyEase(f.inOut, t), 1e-5f) << f.name << " at " << t;
            // At t = 0.3 InOutQuad must give 0.6 * 0.6 / 2 = 0.18. Back and Elastic are left out
            // by their flag.
            if (f.inOutIsJoinedIn && t < 0.5f) {
                EXPECT_NEAR(applyEase(f.inOut, t), applyEase(f.in, 2.0f * t) / 2.0f, 1e-5f) << f.name << " at " << t;
            }
        }
    }
    EXPECT_EQ(applyEase(Ease::Linear, 0.3f), 0.3f);
}

TEST(EaseTest, BackAndElasticOvershootWhileBounceStaysInside) {
    EXPECT_LT(applyEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(applyEase(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(applyEase(Ease::OutElastic, 0.1f), 1.0f);
    EXPECT_NEAR(applyEase(Ease::InOutBack, 0.5f), 0.5f, 1e-6f);
    // Adding 0.01 gathers rounding error, so the last sample may miss 1 slightly.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(applyEase(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(applyEase(Ease::OutBounce, t), 1.0f + 1e-6f);
    }
}

} // namespace
