#pragma once
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// Turns its object about one of its own axes at a steady rate in scaled time: saw blades,
/// coins and gems that catch the eye. Out of the camera's sight it sleeps out of the frame loop
/// until the sight wakes it, then turns on by the time it slept, so an unseen spinner costs
/// nothing per frame and a seen one stands where it would have stood. A move wakes it as well.
class Spinner : public engine::Component {
public:
    glm::vec3 axis{0, 1, 0};
    float degreesPerSecond = 180.0f;

    void visitFields(engine::Fields& f) override { f("axis", axis)("degreesPerSecond", degreesPerSecond); }
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void catchUp();

    engine::CameraSight* sight_ = nullptr;
    int sightCountdown_ = 0;
    engine::SightSleep sleep_;
};

} // namespace game
