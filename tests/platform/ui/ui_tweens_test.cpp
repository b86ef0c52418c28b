/*
 * Runs fill, colour and alpha tweens on widgets over simulated frames and checks their end values,
 * and that destroying a widget in mid-tween logs no error.
 */
#include "platform/tween.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

TEST_F(UiTest, FillAndColourTweensReachTheirEndsAndStopWithTheirWidget) {
    GameObject* root = canvas();
    RectTransform* bar = rect(root, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50});
    auto* image = bar->gameObject().addComponent<Image>();
    image->fillMethod = FillMethod::Horizontal;
    // The tween starts from the current fill of 1, so halfway through its half second the linear
    // ease gives 0.5.
    tweenFillAmount(*image, 0.0f, 0.5f).setEase(Ease::Linear);
    frames(15); // 0.25 s
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);
    frames(30);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);

    tweenFillAmount(*image, 1.2f, 0.1f).setEase(Ease::Linear); // overshooting ends clamped
    frames(10);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

    auto* label = rect(root, "Label", {0, 0}, {0, 0}, {0, 0}, {100, 40})->gameObject().addComponent<Text>();
    label->color = {1, 1, 1, 1};
    tweenColor(*label, {0, 1, 0, 0.5f}, 0.2f);
    // 15 frames are 0.25 s, just past the tween's 0.2 s, so the colour must equal the target
    // exactly.
    frames(15);
    EXPECT_EQ(label->color, (Color{0, 1, 0, 0.5f}));

    auto* group = bar->gameObject().addComponent<CanvasGroup>();
    tweenAlpha(*group, 0.0f, 1.0f);
    // Only 0.05 s of the one-second fade has passed, so the tween is still running when its group
    // is destroyed.
    frames(3);
    engine().destroy(&bar->gameObject());
    frames(60); // the tween of the destroyed group ends quietly
    EXPECT_EQ(Log::count(LogLevel::Error), 0);
}

} // namespace
