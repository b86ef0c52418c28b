#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <vector>

namespace game {

/// Hides a designer-made list of booster objects when the super booster starts.
class AllBooster : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> allBoosters;

    /// Deactivates every object of the list; the argument (the super boost's bonus) is ignored.
    void CloseAllBooster(float);

    void visitFields(engine::Fields& f) override { f("allBosster", allBoosters); }
    void onCreate() override;
};

} // namespace game
