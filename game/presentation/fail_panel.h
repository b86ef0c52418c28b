#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace game {

/// Fills in the fail screen the first time it shows: the spider's level ("07"), the coins of this
/// run and, where the screen has one, the growth bar's value.
class FailPanel : public engine::Component {
public:
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> characterLevel;
    engine::Ref<engine::Text> characterHealth;

    void visitFields(engine::Fields& f) override;
    void onStart() override;
};

} // namespace game
