#pragma once
#include "platform/effects.h"
#include "platform/engine.h"

namespace game {

/// A gun model the spider carries: where its bullets appear and its muzzle flash.
class Gun : public engine::Component {
public:
    engine::Ref<engine::Transform> firePoint;
    engine::Ref<engine::ParticleSystem> muzzleFlash;

    void visitFields(engine::Fields& f) override;
};

} // namespace game
