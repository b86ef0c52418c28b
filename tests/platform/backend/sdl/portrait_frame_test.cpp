// The game's portrait picture inside windows of every shape: bars beside a wide window, above and
// below a very tall one, none on a phone's shape; pointers are counted from the picture's corner.
#include "portrait_frame.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(PortraitFrameTest, TheFrameKeepsAPortraitShapeCentredInAnyWindow) {
    struct Case {
        const char* what;
        glm::ivec2 drawable, origin, size, topLeft;
    };
    const Case cases[] = {
        {"the phone's own shape", {540, 960}, {0, 0}, {540, 960}, {0, 0}},
        {"a taller phone", {1080, 2340}, {0, 0}, {1080, 2340}, {0, 0}},
        {"a landscape window", {1920, 1080}, {656, 0}, {608, 1080}, {656, 0}},
        {"a square window at twice the density", {2000, 2000}, {437, 0}, {1125, 2000}, {437, 0}},
        {"a strip far taller than any phone", {300, 1500}, {0, 400}, {300, 700}, {0, 400}},
        {"an odd size", {1001, 600}, {331, 0}, {338, 600}, {331, 0}},
        {"a window shut to nothing", {0, 0}, {0, 0}, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PortraitFrame f = PortraitFrame::within(c.drawable);
        EXPECT_EQ(f.origin, c.origin);
        EXPECT_EQ(f.size, c.size);
        EXPECT_EQ(f.topLeft(c.drawable), c.topLeft);
        const float shape = static_cast<float>(f.size.x) / static_cast<float>(f.size.y);
        if (f.size.y > 1) {
            EXPECT_LE(shape, 9.0f / 16.0f + 0.002f) << "never wider than the phone's picture";
        }
    }
}

} // namespace
