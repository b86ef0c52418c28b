#pragma once
#include "platform/engine.h"

/// The small "progress not saved" line at the top of the screen, shown while the preferences store
/// cannot write. It is made the first time it is needed, in the persistent scene, so a run that
/// saves draws and hashes exactly as before.
class SaveNotice {
public:
    /// Shows or hides the notice for the store's state; call after each frame. O(1).
    void afterFrame(engine::Engine& engine);

private:
    engine::Ref<engine::GameObject> notice_;
};
