#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// Shows or hides a part of the level-complete screen.
class CompletePanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> completePanel;

    /// Sets completePanel active or inactive, if set.
    void TogglePanel(bool active);

    void visitFields(engine::Fields& f) override { f("completePanel", completePanel); }
};

} // namespace game
