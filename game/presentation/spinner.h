#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// Turns its object about one of its own axes at a steady rate in scaled time: saw blades,
/// coins and gems that catch the eye.
class Spinner : public engine::Component {
public:
    glm::vec3 axis{0, 1, 0};
    float degreesPerSecond = 180.0f;

    void visitFields(engine::Fields& f) override { f("axis", axis)("degreesPerSecond", degreesPerSecond); }
    void onUpdate() override;
};

} // namespace game
