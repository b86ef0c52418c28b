#pragma once
#include "platform/engine.h"
#include "platform/ui.h"

#include <string>

namespace game {

/// The name-and-placement label of one racer: a world-space canvas like the creatures' level
/// badges, hidden until the race starts.
class PlacementHolder : public engine::Component {
public:
    /// The label; hidden at creation, shown when the race starts.
    engine::Ref<engine::GameObject> Uivisual;
    /// The placement number; its parent is the label container that CanvusHide hides.
    engine::Ref<engine::Text> placement;
    engine::Ref<engine::Text> AiName;
    /// Shown from the race start on.
    std::string Name;
    /// The last distance CheckDistance measured.
    float distance = 0.0f;

    /// Shows the number in decimal; the text is rewritten only when the number changes.
    void SetPlacementNumber(int number);
    void OnRaceStart();
    void SetAIName(const std::string& name);
    /// Hides the label container (the placement text's parent).
    void CanvusHide();
    /// Stores the straight-line distance to target.
    void CheckDistance(const engine::Transform& target);

    void visitFields(engine::Fields& f) override;
    void onCreate() override;

private:
    int shownNumber_ = -1;
};

} // namespace game
