#pragma once
#include "platform/effects.h"
#include "platform/engine.h"

namespace game {

/// The race's wind effect: blowing from the start of play until the level is complete.
class WindParticle : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> windParticle;

    void OnRaceStart();
    void OnRaceComplete() { StopParticle(); }
    void StopParticle();

    void visitFields(engine::Fields& f) override { f("windPartical", windParticle); }
    void onCreate() override;
};

} // namespace game
