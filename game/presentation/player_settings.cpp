#include "game/presentation/player_settings.h"

#include "game/feedback/sound_handler.h"
#include "game/player/health_ui_handler.h"
#include "platform/engine.h"
#include "platform/haptics.h"

#include <cstdint>
#include <string>

namespace game {

namespace {

// The keys are made once: the badges read them whenever a creature's colour changes in play.
const std::string kMusicOff = "MusicOff", kSoundOff = "SoundOff", kVibrationOff = "VibrationOff",
                  kShapeCueOff = "ShapeCueOff", kColourBlindPalette = "ColourBlindPalette";

bool isOn(const std::string& offKey) { return engine::prefs().getInt(offKey) == 0; }
void setOn(const std::string& offKey, bool on) { engine::prefs().setInt(offKey, on ? 0 : 1); }

// Every creature's badge asks for these when the spider's level changes, a thousand or more on a
// long level: they are read from the save once per change of it.
struct BadgeSettings {
    std::uint64_t version = 0; // the store's version they were read at; no store has 0
    bool shapeCue = true;
    bool colourBlindPalette = false;
};

const BadgeSettings& badgeSettings() {
    static BadgeSettings read;
    const engine::Prefs& prefs = engine::prefs();
    if (read.version != prefs.version())
        read = {prefs.version(), isOn(kShapeCueOff), prefs.getInt(kColourBlindPalette) != 0};
    return read;
}

} // namespace

bool PlayerSettings::Music() { return isOn(kMusicOff); }
bool PlayerSettings::Sound() { return isOn(kSoundOff); }
bool PlayerSettings::Vibration() { return isOn(kVibrationOff); }
bool PlayerSettings::ShapeCue() { return badgeSettings().shapeCue; }
bool PlayerSettings::ColourBlindPalette() { return badgeSettings().colourBlindPalette; }

void PlayerSettings::SetMusic(bool on) { setOn(kMusicOff, on); }
void PlayerSettings::SetSound(bool on) { setOn(kSoundOff, on); }
void PlayerSettings::SetVibration(bool on) { setOn(kVibrationOff, on); }
void PlayerSettings::SetShapeCue(bool on) { setOn(kShapeCueOff, on); }
void PlayerSettings::SetColourBlindPalette(bool on) { engine::prefs().setInt(kColourBlindPalette, on ? 1 : 0); }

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
