/*
 * Taps the gun buttons of the shipped shooting scene and checks selection, marks, cool-downs and
 * button size. SetUp loads the scene and finds its GunSelectionSystem, whose lists of buttons,
 * marks and cool-downs are read by one shared index. kGuns fixes the expected order of that index,
 * and the first test confirms it before the second relies on it for every tap.
 */
#include "game/freeplay/bomb_ui_control.h"
#include "game/variants/gun_selection_system.h"
#include "platform/ui.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/shipped_level.h"

#include <array>
#include <string>

using namespace game;

namespace {

// The shooting scene as the game ships it, played from its first frame: the gun buttons sit on
// its gameplay panel, one per gun of the showcase.
class GunButtonsSceneTest : public ShippedAssetsTest {
protected:
    void SetUp() override {
        ShippedAssetsTest::SetUp();
        engine_->loadScene(3);
        frames(1);
        selection = engine_->findObjectOfType<GunSelectionSystem>();
        ASSERT_NE(selection, nullptr);
    }
    /// A finger's tap on the widget named `name`; the click lands on the second frame.
    void tap(const std::string& name) {
        // A fatal assertion in a helper leaves the helper and not the test, so after a failed tap
        // the caller still runs its own checks.
        ASSERT_TRUE(engine::tapWidget(name)) << capturedErrors();
        frames(2);
    }
    /// Which gun buttons show their selection mark, as "PAM" letters or "-".
    std::string marks() const {
        // The first letters P, A and M differ, so "-A-" says both which mark shows and that the
        // other two are hidden.
        std::string out;
        for (std::size_t i = 0; i < kGuns.size(); ++i)
            out += selection->selectedImage.at(i)->activeSelf() ? kGuns[i][0] : '-';
        return out;
    }
    float fill(std::size_t gun) const { return selection->bombUIControls.at(gun)->bombFiller->fillAmount(); }
    float scale(std::size_t gun) const { return selection->Guns.at(gun)->gameObject().transform().localScale().x; }

    // The order must match the lists in GunSelectionSystem, because the position here is used as
    // the gun index.
    static constexpr std::array<const char*, 3> kGuns{"Pistol", "AKM", "M4"};
    GunSelectionSystem* selection = nullptr;
};

TEST_F(GunButtonsSceneTest, EveryGunHasAButtonWithItsCoolDownAndItsMark) {
    // The sizes are asserted first, since the loop indexes the lists without a bounds check.
    ASSERT_EQ(selection->Guns.size(), kGuns.size());
    ASSERT_EQ(selection->selectedImage.size(), kGuns.size());
    ASSERT_EQ(selection->bombUIControls.size(), kGuns.size());
    for (std::size_t i = 0; i < kGuns.size(); ++i) {
        SCOPED_TRACE(kGuns[i]);
        ASSERT_TRUE(selection->Guns[i] && selection->selectedImage[i] && selection->bombUIControls[i]);
        EXPECT_EQ(selection->Guns[i]->gameObject().name(), std::string(kGuns[i]) + "Button");
        // Compares addresses, so a cool-down placed on another object would fail even if that
        // object had the same name.
        EXPECT_EQ(&selection->bombUIControls[i]->gameObject(), &selection->Guns[i]->gameObject())
            << "the cool-down is the button's own";
        EXPECT_TRUE(selection->bombUIControls[i]->counter && selection->bombUIControls[i]->bombFiller);
    }
    EXPECT_EQ(capturedErrors(), "") << "every binding names an action of its component";
}

TEST_F(GunButtonsSceneTest, ATapOnAGunButtonSelectsThatGunAndCoolsTheOthersDown) {
    tap("PlayButton");
    EXPECT_EQ(selection->selectedGunIndex, 0) << "a fresh install starts on the first gun";
    EXPECT_EQ(marks(), "P--");
    // Lets the fills rise first; otherwise a fill below 0.05 after a tap would not show that the
    // cool-down had started again.
    frames(60); // the first cool-downs run a while

    struct Case {
        const char* button;
        int index;
        const char* marks;
    };
    // Begins with the AKM because the pistol is already selected, so each tap is a real change;
    // the last case returns to the first gun.
    for (const Case c : {Case{"AKMButton", 1, "-A-"}, Case{"M4Button", 2, "--M"}, Case{"PistolButton", 0, "P--"}}) {
        SCOPED_TRACE(c.button);
        const auto chosen = static_cast<std::size_t>(c.index);
        // Read before the tap, to show that choosing a gun does not set its own cool-down back.
        const float chosenFill = fill(chosen);
        tap(c.button);
        EXPECT_EQ(selection->selectedGunIndex, c.index);
        EXPECT_EQ(marks(), c.marks);
        for (std::size_t i = 0; i < kGuns.size(); ++i)
            if (i != chosen) {
                EXPECT_LT(fill(i), 0.05f) << kGuns[i] << " starts its cool-down again";
            }
        EXPECT_GE(fill(chosen), chosenFill) << "the chosen gun's cool-down runs on";
        // Half a second for the buttons to reach their sizes: 1.15 for the chosen one and 1 for
        // the others, including the one just left.
        frames(30);
        EXPECT_NEAR(scale(chosen), 1.15f, 0.01f) << "the chosen button pops up";
        for (std::size_t i = 0; i < kGuns.size(); ++i)
            if (i != chosen) {
                EXPECT_NEAR(scale(i), 1.0f, 0.01f) << kGuns[i];
            }
    }
    EXPECT_EQ(capturedErrors(), "");
}

} // namespace
