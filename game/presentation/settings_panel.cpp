/*
 * Flips one saved setting per click and shows the result. Each toggle reads the current value
 * through PlayerSettings, stores its opposite and ends in Changed, which applies the settings to
 * the scene and rewrites the labels. The panel keeps no copy of any setting, so the labels are
 * always written from what the store holds.
 */
#include "game/presentation/settings_panel.h"

#include "game/presentation/player_settings.h"

#include <fmt/format.h>

namespace game {

SPIDER_COMPONENT(SettingsPanel);
SPIDER_CLICK_ACTION(SettingsPanel, Open);
SPIDER_CLICK_ACTION(SettingsPanel, Close);
SPIDER_CLICK_ACTION(SettingsPanel, ToggleMusic);
SPIDER_CLICK_ACTION(SettingsPanel, ToggleSound);
SPIDER_CLICK_ACTION(SettingsPanel, ToggleVibration);
SPIDER_CLICK_ACTION(SettingsPanel, ToggleShapeCue);
SPIDER_CLICK_ACTION(SettingsPanel, TogglePalette);

namespace {

void label(engine::Ref<engine::Text>& text, const char* name, bool on) {
    // A label that is not bound is skipped; a bound one reads, for example, "MUSIC: ON".
    if (engine::Text* t = text.get()) t->text = fmt::format("{}: {}", name, on ? "ON" : "OFF");
}

} // namespace

void SettingsPanel::visitFields(engine::Fields& f) {
    f("panel", panel)("musicLabel", musicLabel)("soundLabel", soundLabel)("vibrationLabel", vibrationLabel);
    f("shapeCueLabel", shapeCueLabel)("paletteLabel", paletteLabel);
}

// Nothing has been toggled yet, but the labels must show the saved values before the panel is
// first opened.
void SettingsPanel::onStart() { Changed(); }

void SettingsPanel::Open() { panel->setActive(true); }
void SettingsPanel::Close() { panel->setActive(false); }

void SettingsPanel::ToggleMusic() {
    PlayerSettings::SetMusic(!PlayerSettings::Music());
    Changed();
}
void SettingsPanel::ToggleSound() {
    PlayerSettings::SetSound(!PlayerSettings::Sound());
    Changed();
}
void SettingsPanel::ToggleVibration() {
    PlayerSettings::SetVibration(!PlayerSettings::Vibration());
    Changed();
}
void SettingsPanel::ToggleShapeCue() {
    PlayerSettings::SetShapeCue(!PlayerSettings::ShapeCue());
    Changed();
}
void SettingsPanel::TogglePalette() {
    PlayerSettings::SetColourBlindPalette(!PlayerSettings::ColourBlindPalette());
    Changed();
}

// Rewrites all five labels whichever toggle was pressed, so a new setting needs its line here as
// well as its own toggle.
void SettingsPanel::Changed() {
    PlayerSettings::Apply();
    label(musicLabel, "MUSIC", PlayerSettings::Music());
    label(soundLabel, "SOUND", PlayerSettings::Sound());
    label(vibrationLabel, "VIBRATION", PlayerSettings::Vibration());
    label(shapeCueLabel, "SHAPE MARKS", PlayerSettings::ShapeCue());
    label(paletteLabel, "COLOUR-BLIND COLOURS", PlayerSettings::ColourBlindPalette());
}

} // namespace game
