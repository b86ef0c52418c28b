#pragma once
#include <string>

namespace game {

/// The player's own settings, saved the moment they change (absent keys read as 0, so a new
/// player has music, sound, vibration and the eat/avoid shape marks on, and the usual colours):
/// "MusicOff", "SoundOff", "VibrationOff", "ShapeCueOff", "ColourBlindPalette".
class PlayerSettings {
public:
    static bool Music();
    static bool Sound();
    static bool Vibration();
    /// Whether badges carry a shape besides their colour: a check for eat, a cross for avoid.
    static bool ShapeCue();
    /// Whether badges use blue for eat and vermilion for avoid instead of green and red.
    static bool ColourBlindPalette();

    static void SetMusic(bool on);
    static void SetSound(bool on);
    static void SetVibration(bool on);
    static void SetShapeCue(bool on);
    static void SetColourBlindPalette(bool on);

    /// Puts the saved settings into effect in this scene: the music source muted or not, the
    /// effect channels through the sound switch, the haptics switch, every badge's colour and mark.
    static void Apply();
};

} // namespace game
