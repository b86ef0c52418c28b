/*
 * Plays the wind particles when onGameplay fires and stops them when onLevelComplete fires; if the
 * reference yields null, both steps do nothing.
 */
#include "game/variants/wind_particle.h"

#include "game/core/game_managers.h"
#include "platform/content.h"

namespace game {

SPIDER_COMPONENT(WindParticle);

void WindParticle::onCreate() {
    GameManagers::onGameplay.add(this, [this] { OnRaceStart(); });
    GameManagers::onLevelComplete.add(this, [this] { OnRaceComplete(); });
}

void WindParticle::OnRaceStart() {
    if (engine::ParticleSystem* wind = windParticle.get()) wind->play();
}

void WindParticle::StopParticle() {
    if (engine::ParticleSystem* wind = windParticle.get()) wind->stop();
}

} // namespace game
