#pragma once
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/spline.h"

#include <string>

namespace game {

class PlacementHolder;

/// One computer-driven racer: carried along the track by a follower of its own at the speed its
/// race sheet gives, drifting back to the middle of that follower when thrown sideways, sped up
/// by the player's boosters and stopped when the run fails. At the finish it loses its follower
/// and body (the podium jump moves it from there); from then on boosters and the fail pass it by.
class RacerAi : public engine::Component {
public:
    /// Replaced at race build by the animator found in the racer's model.
    engine::Ref<engine::Animator> animator;
    /// Follow speed from the race sheet, given when the race starts.
    float speed = 0.0f;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Collider> collider;
    engine::Ref<PlacementHolder> placementHolder;
    /// Mount point of the racer's model.
    engine::Ref<engine::Transform> visual;
    /// Rate of the drift back to the middle of the follower.
    float lerpSpeed = 2.0f;
    /// The racer's follower; a follower without a curve of its own rides the player's track.
    engine::Ref<engine::SplineFollower> splineMove;
    /// True once the racer has arrived: the drift to the middle stops.
    bool CanUpdate = false;
    /// Follow speed at creation, for ResetSpeed.
    float splineCurrentSpeed = 0.0f;

    engine::Rigidbody* Rigidbody() const { return rigidbody.get(); }

    void AssignSpeed();
    /// Stores the sheet's speed for the race start.
    void SetSpeed(float value) { speed = value; }
    void SetAiName(const std::string& name);
    /// Mounts a model copy: its level badge hidden, parented under visual at its origin, its
    /// animator taken as the racer's.
    void AiSpider(engine::GameObject& model);
    void SetSpideridel();
    void HidePlacement();
    /// Follow speed + value, while the racer still has its follower.
    void UpDateSpeed(float value);
    void UpDateSpeedOnShield();
    void ResetSpeed();
    void OnGameFail();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onFixedStep() override;

private:
    /// The racer's follower while it still races, else nullptr.
    engine::SplineFollower* racingFollower() const;
};

} // namespace game
