#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace game {

/// The fail screen's growth as a player reads it: a bar filled as far as the run's growth bar and
/// a whole percent ("75%"), set the first time the screen shows, where the scene keeps growth.
class GrowthReadout : public engine::Component {
public:
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Text> percent;

    /// A fill of 0..1 as a whole percent, rounded to the nearest ("25%").
    static std::string Percent(float fill);

    void visitFields(engine::Fields& f) override;
    void onStart() override;
};

} // namespace game
