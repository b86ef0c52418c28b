#pragma once
#include "game/player/spider_level.h"
#include "platform/content.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

/// A confetti marker along the end area: bursts when a spider of at least spiderLevel passes.
class EndPointHandler : public engine::Component {
public:
    SpiderLevel spiderLevel = SpiderLevel::SpiderLevel1;
    engine::Ref<engine::ParticleSystem> confetti;

    /// True when level reaches the marker's threshold.
    bool CanInteract(SpiderLevel level) const { return level >= spiderLevel; }

    void visitFields(engine::Fields& f) override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
