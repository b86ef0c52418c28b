/*
 * Plays two one-shot clips on one shared source at the same volume. PlayShoot gives way when the
 * source is already playing, while PlayReload does not check; both need source to be set.
 */
#include "game/variants/fire_sound.h"

#include "platform/content.h"
#include "platform/ui.h"

namespace game {

SPIDER_COMPONENT(FireSound);
SPIDER_CLICK_ACTION(FireSound, PlayShoot);
SPIDER_CLICK_ACTION(FireSound, PlayReload);

void FireSound::visitFields(engine::Fields& f) {
    f("source", source)("ShootingSound", ShootingSound)("ReloadSound", ReloadSound)("volume", volume);
}

void FireSound::PlayShoot() {
    if (!source->isPlaying()) source->playOneShot(ShootingSound, volume);
}

void FireSound::PlayReload() { source->playOneShot(ReloadSound, volume); }

} // namespace game
