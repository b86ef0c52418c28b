#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/tween/tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine {

/// What a TweenAnimation moves on its own object.
enum class TweenAnimationType { Move, LocalMove, Scale, UniformScale, Rotate, LocalRotate };
inline const EnumInfo& enumInfo(TweenAnimationType) {
    static const EnumInfo info{
        {{"Move", 0}, {"LocalMove", 1}, {"Scale", 2}, {"UniformScale", 3}, {"Rotate", 4}, {"LocalRotate", 5}}};
    return info;
}

/// What happens to the object when a TweenAnimation completes.
enum class CompletionAction { None, DeactivateObject, DestroyObject };
inline const EnumInfo& enumInfo(CompletionAction) {
    static const EnumInfo info{{{"None", 0}, {"DeactivateObject", 1}, {"DestroyObject", 2}}};
    return info;
}

/// A designer-made tween of its own object's transform, one per component. Its first play reads
/// the start values; restart and rewind put those back. Autoplay starts it on the component's first
/// frame. The tween is linked to the component and ends quietly with it. An endless loop rests
/// while nothing reads or writes the object's transform (see TweenService).
class TweenAnimation : public Component {
public:
    TweenAnimationType animationType = TweenAnimationType::LocalMove;
    glm::vec3 endValue{0.0f}; ///< UniformScale uses x; rotations are Euler degrees
    float duration = 1.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1; ///< -1: for ever
    LoopType loopType = LoopType::Restart;
    std::string tweenId; ///< "id" in content
    float delay = 0.0f;
    bool autoplay = true;
    bool relative = false;
    bool realTime = false;
    CompletionAction completionAction = CompletionAction::None;

    /// Raised when the tween completes, before the completion action.
    Event<> completed;

    void visitFields(Fields& f) override;
    void onStart() override;
    void onDestroy() override;

    /// Resumes a paused tween, or starts from the beginning when there is none (never played,
    /// rewound or killed); does nothing once it completed, until restart or rewind.
    void play();
    /// Stops the tween where it stands.
    void pause();
    /// Kills the tween and puts the start values back; nothing completes.
    void rewind();
    /// Puts the start values back and plays from the beginning, delay included.
    void restart();
    /// Restarts this object's TweenAnimation components with that id; returns how many.
    int restartById(const std::string& id);
    /// Restarts every TweenAnimation with that id in the engine, on active objects or not.
    static int restartAllById(const std::string& id);
    bool hasCompletionAction() const { return completionAction != CompletionAction::None; }
    /// True while its tween runs (not paused, past its delay).
    bool isPlaying() const { return tween_.isPlaying(); }
    /// The running tween, for code that wants more than these operations.
    Tween tween() const { return tween_; }

private:
    void begin();
    void readStart();
    void writeStart();
    void finished();

    Tween tween_;
    bool haveStart_ = false;
    bool done_ = false;
    glm::vec3 startVector_{0.0f};
    glm::quat startRotation_{1, 0, 0, 0};
};

} // namespace engine
