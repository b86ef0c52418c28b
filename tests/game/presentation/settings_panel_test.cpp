// The settings panel of the level scene as the game ships it: opened from the home panel, each
// toggle saved and put into effect at once, the saved settings in effect from a scene's start.
#include "game/player/health_ui_handler.h"
#include "game/presentation/player_settings.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "platform/ui.h"
#include "tests/support/shipped_level.h"

#include <functional>
#include <string>

using namespace game;

namespace {

// The helpers look objects up by name on each call and keep no pointers, so they still work after
// a test loads the scene again.
class SettingsPanelTest : public ShippedLevelTest {
protected:
    // The two frames let the press take effect before anything is read. A failed ASSERT here
    // returns only from this helper; the test itself carries on.
    void tap(const char* name) {
        ASSERT_TRUE(engine::tapWidget(name)) << name;
        frames(2);
    }
    // The search includes inactive objects, so a label can be read while the panel is closed. A
    // missing label gives a text that matches no expected value, so the comparison fails instead
    // of the test crashing.
    std::string label(const char* toggle) const {
        engine::Transform* shown =
            engine_->findIncludingInactive("SettingsPanel")->transform().find(std::string(toggle) + "/Label");
        return shown ? shown->gameObject().getComponent<engine::Text>()->text : "(no label)";
    }
    engine::AudioSource& source(const char* path) const {
        return *engine_->find(path)->getComponent<engine::AudioSource>();
    }
    bool panelShown() const { return engine_->findIncludingInactive("SettingsPanel")->activeInHierarchy(); }
};

TEST_F(SettingsPanelTest, TheHomePanelsSettingsButtonOpensThePanelAndCloseShutsIt) {
    EXPECT_FALSE(panelShown());
    tap("SettingsOpen");
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(label("MusicToggle"), "MUSIC: ON");
    EXPECT_EQ(label("ShapeMarksToggle"), "SHAPE MARKS: ON") << "on for a new player";
    EXPECT_EQ(label("PaletteToggle"), "COLOUR-BLIND COLOURS: OFF");
    tap("SettingsClose");
    EXPECT_FALSE(panelShown());
}

// Each toggle flips its saved key and its effect on the press, and back on the next press.
TEST_F(SettingsPanelTest, EachToggleIsSavedAndAppliedTheMomentItIsPressed) {
    // One row per toggle: savedWhenChanged is the value after the first press, and the second
    // press must save 1 minus it. Four keys store "off" and the palette key stores "on", which is
    // why 1 goes with an OFF label in four rows and with ON in the last.
    struct Case {
        const char* toggle;
        const char* key;
        int savedWhenChanged;
        const char* changedLabel;
        std::function<bool()> changedInEffect;
    };
    // Picks the first badge whose mark has text, without asking whether the mark is enabled, so
    // the colour can be read whatever the marks toggle says. If no badge qualifies it returns a
    // default colour.
    auto badgeColour = [this] {
        for (HealthUIHandler* badge : engine_->findObjectsOfType<HealthUIHandler>())
            if (badge->cueMark.get() && !badge->cueMark->text.empty()) return badge->levelTextCount->color;
        return engine::Color{};
    };
    // A mark counts only when it exists, is enabled and has text.
    auto marksShown = [this] {
        int shown = 0;
        for (HealthUIHandler* badge : engine_->findObjectsOfType<HealthUIHandler>())
            shown += badge->cueMark.get() && badge->cueMark->enabled() && !badge->cueMark->text.empty();
        return shown;
    };
    // The marks row treats a count of zero as its effect, which would mean nothing if no marks
    // were there to begin with.
    ASSERT_GT(marksShown(), 0) << "the creatures' badges carry their marks";
    const Case cases[] = {
        {"MusicToggle", "MusicOff", 1, "MUSIC: OFF", [this] { return source("Audio/Music").mute; }},
        {"SoundToggle", "SoundOff", 1, "SOUND: OFF",
         [this] {
             // The sound toggle acts on three sources in two ways: two are disabled and the click
             // is muted, and all three must hold.
             return !source("Audio/Effects").enabled() && !source("Audio/Main").enabled() && source("Audio/Click").mute;
         }},
        {"VibrationToggle", "VibrationOff", 1, "VIBRATION: OFF", [] { return !engine::haptics().enabled(); }},
        {"ShapeMarksToggle", "ShapeCueOff", 1, "SHAPE MARKS: OFF", [&] { return marksShown() == 0; }},
        {"PaletteToggle", "ColourBlindPalette", 1, "COLOUR-BLIND COLOURS: ON",
         [&] {
             const engine::Color c = badgeColour();
             // The changed palette is recognised by a strong blue or by this exact orange; the
             // badge must match neither before the press.
             return c.b > 0.8f || c == engine::Color{0.84f, 0.37f, 0.0f, 1};
         }},
    };
    tap("SettingsOpen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        // Checked before the press, so an effect that was already there cannot pass as the
        // toggle's doing.
        EXPECT_FALSE(c.changedInEffect());
        tap(c.toggle);
        EXPECT_EQ(engine_->prefs().getInt(c.key), c.savedWhenChanged);
        EXPECT_EQ(label(c.toggle), c.changedLabel);
        EXPECT_TRUE(c.changedInEffect());
        // The second press restores the default, so each row starts from the same state with the
        // panel still open.
        tap(c.toggle);
        EXPECT_EQ(engine_->prefs().getInt(c.key), 1 - c.savedWhenChanged);
        EXPECT_FALSE(c.changedInEffect());
    }
}

// The keys are written before the scene loads and no toggle is pressed, so the muted and disabled
// sources can only come from the saved values.
TEST_F(SettingsPanelTest, SavedSettingsAreInEffectFromTheNextScenesStart) {
    engine_->prefs().setInt("MusicOff", 1);
    engine_->prefs().setInt("SoundOff", 1);
    engine_->prefs().setInt("VibrationOff", 1);
    engine_->loadScene(1);
    frames(1);
    EXPECT_TRUE(source("Audio/Music").mute);
    EXPECT_FALSE(source("Audio/Effects").enabled());
    EXPECT_FALSE(engine::haptics().enabled());
    tap("SettingsOpen");
    // The label must show the saved state too, though nobody pressed the toggle in this scene.
    EXPECT_EQ(label("SoundToggle"), "SOUND: OFF");
}

// Every control of the panel is at least 48 dp square (the 1080-unit canvas spans a 360 dp
// phone, so 144 units), inside the screen and clear of the others; the button that opens it sits
// in the top fifth, away from where the thumb steers.
TEST_F(SettingsPanelTest, ControlsAreLargeEnoughApartAndAwayFromTheSteeringZone) {
    auto rectOf = [this](const std::string& name) {
        return engine_->findIncludingInactive(name)->getComponent<engine::RectTransform>()->screenRect();
    };
    const engine::Rect open = rectOf("SettingsOpen");
    // Screen y grows downwards, so the button's lower edge must lie above 1920 * 0.2 = 384.
    EXPECT_LT(open.max.y, 1920 * 0.2f);
    EXPECT_GE(open.size().x, 144.0f);
    EXPECT_GE(open.size().y, 144.0f);
    // The panel is opened before its controls are measured, which gives them two frames to be laid
    // out.
    tap("SettingsOpen");
    const char* controls[] = {"MusicToggle",      "SoundToggle",   "VibrationToggle",
                              "ShapeMarksToggle", "PaletteToggle", "SettingsClose"};
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        const engine::Rect r = rectOf(name);
        EXPECT_GE(r.size().x, 144.0f);
        EXPECT_GE(r.size().y, 144.0f);
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= 1080 && r.max.y <= 1920);
        for (const char* other : controls) {
            // Both loops walk the same array, so comparing the pointers is enough to skip a
            // control's comparison with itself. Each pair is tested from both sides.
            if (other != name) {
                EXPECT_FALSE(r.overlaps(rectOf(other))) << other;
            }
        }
    }
}

} // namespace
