#pragma once
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// The 3D arrow above the spider that points at the next boss it can eat; the arrow's model
/// hides within disableDistance of the target.
class ArrowIndicator3D : public engine::Component {
public:
    /// Raised when the arrow is reset, so a new target is chosen. Emptied when the arrow is destroyed.
    static engine::OwnedEvent<ArrowIndicator3D> OnArrowStateCheck;

    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> target;
    /// The visible arrow model, switched on and off.
    engine::Ref<engine::Transform> tweenerArrow;
    /// Must be set.
    engine::Ref<engine::Camera> mainCamera;
    /// Height above the target's origin the arrow aims at.
    float offsetDistance = 1.0f;
    /// Closer than this to the target the model hides.
    float disableDistance = 10.0f;
    /// True while pointing.
    bool canFollow = false;

    void SetIndicatorTarget(engine::Transform& t);
    /// Stops pointing, hides the model and raises OnArrowStateCheck.
    void ResetIndicator();
    void SetPositionOnPlayer();
    void FollowArrowAndOrient();

    void visitFields(engine::Fields& f) override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void ShowModel(bool show);
};

} // namespace game
