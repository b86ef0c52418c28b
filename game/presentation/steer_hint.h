#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <string>

namespace game {

/// The first run's steering hint ("HOLD AND DRAG" over a sweeping finger): shown when a run
/// starts until the player has steered once, which is saved under "SteerHintDone" so it never
/// comes back. It also goes when the run ends without a steer, and comes back on the next run.
class SteerHint : public engine::Component {
public:
    engine::Ref<engine::GameObject> hint;
    /// The axis that steers, and how far it must move to count as steering.
    std::string axisName = "Horizontal";
    float steeredAxis = 0.05f;

    static constexpr const char* kDoneKey = "SteerHintDone";

    void visitFields(engine::Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void Show(bool shown);
    bool shown_ = false;
};

} // namespace game
