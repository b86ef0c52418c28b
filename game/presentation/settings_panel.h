#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace game {

/// The settings panel opened from the home panel: music, sound, vibration, the eat/avoid shape
/// marks and the colour-blind palette, each a toggle saved and put into effect the moment it is
/// pressed. Puts the saved settings into effect on the scene's first frame too.
class SettingsPanel : public engine::Component {
public:
    /// The full-screen panel with the toggles, shown by Open and hidden by Close.
    engine::Ref<engine::GameObject> panel;
    /// The toggles' labels, each showing its setting and "ON" or "OFF".
    engine::Ref<engine::Text> musicLabel, soundLabel, vibrationLabel, shapeCueLabel, paletteLabel;

    void Open();
    void Close();
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibration();
    void ToggleShapeCue();
    void TogglePalette();

    void visitFields(engine::Fields& f) override;
    void onStart() override;

private:
    void Changed();
};

} // namespace game
