/*
 * Plays one transform animation described by content fields. The first begin captures the
 * transform's start value; every later one writes it back before making a fresh tween, so replays
 * start from the same place. tween_ names the running tween, haveStart_ says the start is
 * captured, and done_ blocks play after completion until rewind or restart clears it. When the
 * tween completes, finished raises the event and then carries out the completion action.
 */
#include "platform/tween/tween_animation.h"

#include "platform/content/content_error.h"
#include "platform/content/json_fields.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween_service.h"
#include "platform/tween/tweening.h"

namespace engine {

SPIDER_COMPONENT(TweenAnimation);

void TweenAnimation::visitFields(Fields& f) {
    f("animationType", animationType)("endValue", endValue)("duration", duration)("ease", ease)("loops", loops);
    f("loopType", loopType)("id", tweenId)("delay", delay)("autoplay", autoplay)("relative", relative);
    f("realTime", realTime)("completionAction", completionAction);
    // Content is checked as it is read; values set by code are clamped by the tween itself.
    if (dynamic_cast<JsonFieldReader*>(&f.visitor())) {
        if (duration < 0.0f) throw ContentError("duration must not be negative").atField("duration");
        if (delay < 0.0f) throw ContentError("delay must not be negative").atField("delay");
        if (loops < -1) throw ContentError("loops must be -1 (for ever) or a count").atField("loops");
    }
}

void TweenAnimation::onStart() {
    if (autoplay) play();
}

// A stepped tween would end with the pose of the pass before: a resting one is posed there now.
void TweenAnimation::onDestroy() {
    if (Engine* engine = Engine::currentOrNull())
        if (TweenService* service = engine->findService<TweenService>()) service->settle(tween_);
}

// Resumes a tween that is still active, begins one if there is none, and does nothing after a
// completed run.
void TweenAnimation::play() {
    if (tween_.isActive()) {
        tween_.play();
        return;
    }
    if (!done_) begin();
}

void TweenAnimation::pause() { tween_.pause(); }

// The kill has to come first: it brings a resting loop to its current pose, which would overwrite
// the start value if that were written before. An animation that never began has no start value
// and leaves the transform as it is.
void TweenAnimation::rewind() {
    tween_.kill();
    done_ = false;
    if (haveStart_) writeStart();
}

// Begins from the captured start value, not from where the transform stands now, and also works
// after completion.
void TweenAnimation::restart() {
    tween_.kill();
    done_ = false;
    begin();
}

// Walks the object's own list, so restarting one on every bite allocates nothing.
int TweenAnimation::restartById(const std::string& id) {
    int n = 0;
    const auto& components = gameObject().components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* a = dynamic_cast<TweenAnimation*>(components[i].get()); a && a->tweenId == id) {
            a->restart();
            ++n;
        }
    return n;
}

int TweenAnimation::restartAllById(const std::string& id) {
    int n = 0;
    for (TweenAnimation* a : findObjectsOfType<TweenAnimation>(true))
        if (a->tweenId == id) {
            a->restart();
            ++n;
        }
    return n;
}

// Captures in the space the animation works in, world or local. Rotations go into startRotation_,
// everything else into startVector_.
void TweenAnimation::readStart() {
    const Transform& t = transform();
    switch (animationType) {
    case TweenAnimationType::Move: startVector_ = t.position(); break;
    case TweenAnimationType::LocalMove: startVector_ = t.localPosition(); break;
    case TweenAnimationType::Scale:
    case TweenAnimationType::UniformScale: startVector_ = t.localScale(); break;
    case TweenAnimationType::Rotate: startRotation_ = t.rotation(); break;
    case TweenAnimationType::LocalRotate: startRotation_ = t.localRotation(); break;
    }
    haveStart_ = true;
}

// Needs a captured start value, and animationType must still be the one it was captured for, as a
// position kept for Move means nothing as a scale.
void TweenAnimation::writeStart() {
    Transform& t = transform();
    switch (animationType) {
    case TweenAnimationType::Move: t.setPosition(startVector_); break;
    case TweenAnimationType::LocalMove: t.setLocalPosition(startVector_); break;
    case TweenAnimationType::Scale:
    case TweenAnimationType::UniformScale: t.setLocalScale(startVector_); break;
    case TweenAnimationType::Rotate: t.setRotation(startRotation_); break;
    case TweenAnimationType::LocalRotate: t.setLocalRotation(startRotation_); break;
    }
}

void TweenAnimation::begin() {
    // Has to happen before the tween is made, because the tween reads its own start from the
    // transform. It also keeps relative replays from adding up: a move by 2 from x = 5 ends at 7
    // every time, not at 9 on the second run.
    if (haveStart_) writeStart();
    else readStart();
    Transform& t = transform();
    switch (animationType) {
    case TweenAnimationType::Move: tween_ = tweenMove(t, endValue, duration); break;
    case TweenAnimationType::LocalMove: tween_ = tweenLocalMove(t, endValue, duration); break;
    case TweenAnimationType::Scale: tween_ = tweenScale(t, endValue, duration); break;
    // Only x of endValue counts here; it is used for all three axes.
    case TweenAnimationType::UniformScale: tween_ = tweenScale(t, endValue.x, duration); break;
    case TweenAnimationType::Rotate: tween_ = tweenRotate(t, endValue, duration); break;
    case TweenAnimationType::LocalRotate: tween_ = tweenLocalRotate(t, endValue, duration); break;
    }
    // The tween has not run yet, so setDelay also sets the time still to wait. Linking it to this
    // component ends it quietly once the component is gone, even if the object lives on, so the
    // captured this is not called after that.
    tween_.setEase(ease)
        .setLoops(loops, loopType)
        .setRelative(relative)
        .setDelay(delay)
        .setId(tweenId)
        .setUpdateRealTime(realTime)
        .setLink(this)
        .onComplete([this] { finished(); });
    // Endless loops of the object's own transform need no step while nothing reads it.
    if (TweenRecord* r = tweens().find(tween_)) r->restsUnread = true;
}

void TweenAnimation::finished() {
    // Set before the event, so a listener calling play does not begin again, while one calling
    // restart clears the flag and gets a new run.
    done_ = true;
    guardedCall(this, "completed", [this] { completed.raise(); });
    // Runs after the event, so listeners are called before the object is deactivated or destroyed
    // by this action.
    switch (completionAction) {
    case CompletionAction::None: break;
    case CompletionAction::DeactivateObject: gameObject().setActive(false); break;
    case CompletionAction::DestroyObject: engine::destroy(&gameObject()); break;
    }
}

} // namespace engine
