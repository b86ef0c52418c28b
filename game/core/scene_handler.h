#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// Routes a finished run to the next scene: build index 2 after a completed skin progression,
/// index 3 once "BounceLevel" reaches raceLevelOffset, else index 1.
class SceneHandler : public engine::Component {
public:
    /// A skin progression was completed in this scene, so the next scene is the special one.
    bool updateScene = false;
    /// Scene loads between two visits of build index 3 (designer-set).
    int raceLevelOffset = 0;

    /// Scene loads since the last special level ("BounceLevel").
    static int BounceLevel();
    static void SetBounceLevel(int value);

    /// Bound to a control of the interface (retry, next).
    void ReloadScene();
    /// Starts loading build scene index in the background and gives a medium haptic pulse.
    void ReloadSceneThroughIndex(int index);
    void UpdateSceneStatus() { updateScene = true; }

    void visitFields(engine::Fields& f) override { f("raceLevelOffSet", raceLevelOffset); }
    /// Follows the skin progression: a completed one makes the next scene the special one.
    void onCreate() override;
};

} // namespace game
