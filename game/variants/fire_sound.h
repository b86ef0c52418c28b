#pragma once
#include "platform/audio.h"
#include "platform/engine.h"

namespace game {

/// The gun's shot and reload sounds, for buttons and animation events; silent on its own.
class FireSound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    engine::AssetRef<engine::AudioClip> ShootingSound, ReloadSound;
    float volume = 1.0f;

    /// The shot, unless the source is playing already.
    void PlayShoot();
    void PlayReload();

    void visitFields(engine::Fields& f) override;
};

} // namespace game
