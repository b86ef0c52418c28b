#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/content/fields.h"
#include "platform/engine/component.h"

namespace engine {

/// Plays clips through the engine's Audio: its own `clip` (play, loop, pause) and any number of
/// overlapping one-shots. Changes to volume, pitch, loop and mute reach playing sounds at the start
/// of the next frame. A source that is disabled or on an inactive object plays nothing, and
/// disabling it stops what it plays.
class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    float volume = 1.0f; ///< 0..1
    float pitch = 1.0f;  ///< playback speed; a clip at pitch 2 ends in half its length
    bool loop = false;
    bool mute = false; ///< still plays, silently
    bool playOnAwake = true;

    void visitFields(Fields& f) override;

    /// Starts `clip` from its beginning, restarting it if it plays; one-shots go on. Without a clip
    /// it writes a warning and plays nothing.
    void play();
    /// Plays a clip once at volume times volumeScale, mixed over whatever else plays. Without a
    /// clip it writes an error line and plays nothing.
    void playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.0f);
    /// Stops its clip and its one-shots.
    void stop();
    /// Holds its clip and one-shots where they are; isPlaying() reads false until unPause().
    void pause();
    void unPause();
    /// True while its clip or a one-shot plays and is not paused: until the clip's length (over
    /// pitch) has passed in real time, or for ever when looping.
    bool isPlaying() const;
    /// Seconds into its own clip; 0 when that is not playing.
    float playbackTime() const;

    void onEnable() override;
    void onDisable() override;

private:
    VoiceId clipVoice_ = 0;
};

} // namespace engine
