#include "game/presentation/player_settings.h"

#include "game/feedback/sound_handler.h"
#include "game/player/health_ui_handler.h"
#include "platform/engine.h"
#include "platform/haptics.h"

namespace game {

namespace {

bool isOn(const char* offKey) { return engine::prefs().getInt(offKey) == 0; }
void setOn(const char* offKey, bool on) { engine::prefs().setInt(offKey, on ? 0 : 1); }

} // namespace

bool PlayerSettings::Music() { return isOn("MusicOff"); }
bool PlayerSettings::Sound() { return isOn("SoundOff"); }
bool PlayerSettings::Vibration() { return isOn("VibrationOff"); }
bool PlayerSettings::ShapeCue() { return isOn("ShapeCueOff"); }
bool PlayerSettings::ColourBlindPalette() { return engine::prefs().getInt("ColourBlindPalette") != 0; }

void PlayerSettings::SetMusic(bool on) { setOn("MusicOff", on); }
void PlayerSettings::SetSound(bool on) { setOn("SoundOff", on); }
void PlayerSettings::SetVibration(bool on) { setOn("VibrationOff", on); }
void PlayerSettings::SetShapeCue(bool on) { setOn("ShapeCueOff", on); }
void PlayerSettings::SetColourBlindPalette(bool on) { engine::prefs().setInt("ColourBlindPalette", on ? 1 : 0); }

void PlayerSettings::Apply() {
    engine::haptics().setEnabled(Vibration());
    for (HealthUIHandler* badge : engine::findObjectsOfType<HealthUIHandler>(true)) badge->RefreshColor();
    // Found rather than made: a scene without sound has nothing to switch.
    SoundHandler* sound = engine::findObjectOfType<SoundHandler>();
    if (!sound) return;
    // Muted rather than stopped, so the music loop keeps its place while it is off.
    if (engine::AudioSource* music = sound->bgSoundSource.get()) music->mute = !Music();
    if (engine::AudioSource* clicks = sound->buttonClickSource.get()) clicks->mute = !Sound();
    if (sound->mainSoundSource.get() && sound->effectSource.get()) sound->EnableAudio(Sound());
}

} // namespace game
