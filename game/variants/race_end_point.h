#pragma once
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/tween.h"

#include <vector>

namespace game {

/// The finish volume with the podium. Each racer that arrives, player or opponent, jumps onto the
/// next podium spot (the last spot once they run out); the third arrival ends the race, and the
/// level completes a second later unless the run has failed meanwhile. Later arrivals still jump.
class RaceEndPoint : public engine::Component {
public:
    /// Podium spots in finishing order.
    std::vector<engine::Ref<engine::Transform>> placementPosition;
    /// The root objects of the opponents still racing; an arriving opponent leaves the list.
    std::vector<engine::Ref<engine::Transform>> AllAis;
    /// One each per podium spot, fired when a racer lands on it.
    std::vector<engine::Ref<engine::ParticleSystem>> placementParticle;
    std::vector<engine::Ref<engine::GameObject>> placement;
    engine::Ref<engine::TweenAnimation> flag1, flag2;
    /// Racers arrived so far (the spot index is kept apart from it, so a short podium still ends).
    int PlacementCount = 0;
    float jumpHeight = 3.0f;
    /// Seconds of the podium jump.
    float jumpSpeed = 0.6f;
    engine::Ref<engine::ParticleSystem> winnerParticle;

    /// The podium jump of one racer.
    void Action(engine::Transform& racer);
    /// True once three racers have arrived.
    bool raceEnded() const { return raceEnded_; }

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    static constexpr int kArrivalsToEnd = 3;
    void EndRace();
    bool raceEnded_ = false;
};

} // namespace game
