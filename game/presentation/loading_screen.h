#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace game {

/// The start-up loading screen: fills its bar for at least minTimeToComplete (stopping at 85 %),
/// loads scene sceneToLoad in the background with activation held back, shows the full bar for
/// 1 s, then lets the new scene in. Beside an ad manager, which loads the main scene at the end of
/// its launch, it only fills its bar.
class LoadingScreen : public engine::Component {
public:
    int sceneToLoad = 1;
    engine::Ref<engine::Image> LoadingBar;
    float minTimeToComplete = 5.0f;
    std::shared_ptr<engine::SceneLoad> operation;
    bool DoneLoading = false;

    void visitFields(engine::Fields& f) override;
    void onStart() override;
    void onUpdate() override;

private:
    engine::Routine Load();
};

} // namespace game
