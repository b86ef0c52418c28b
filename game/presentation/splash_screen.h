#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace game {

/// The splash screen: runs its bar to full over at least minTimeToComplete and marks itself done;
/// it loads nothing.
class SplashScreen : public engine::Component {
public:
    engine::Ref<engine::Image> Loading;
    float minTimeToComplete = 2.0f;
    bool DoneLoading = false;

    void visitFields(engine::Fields& f) override { f("Loading", Loading)("minTimeToComplete", minTimeToComplete); }
    void onStart() override;

private:
    engine::Routine Fill();
};

} // namespace game
