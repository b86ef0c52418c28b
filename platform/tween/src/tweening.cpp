/*
 * Turns tween requests into TweenRecords and adds each to the TweenService of the current engine,
 * returning the Tween that add() gives back. Tweens of a Transform record the id of its game
 * object, while value tweens and delayed calls carry their owner in the record's link. No object
 * is moved and no callback is run by the code here itself; the record's kind tells the requests
 * apart. A negative duration becomes 0 in every builder.
 */
#include "platform/tween/tweening.h"

#include "platform/engine/engine.h"
#include "platform/tween/tween_service.h"

#include <algorithm>

namespace engine {
namespace {

// Keeps the object's id rather than the Transform reference, so the record itself holds no pointer
// to the component. The three target components go into given.xyz, with w left at 0.
Tween transformTween(TweenKind kind, Transform& transform, glm::vec3 to, float seconds) {
    TweenRecord r;
    r.kind = kind;
    r.object = transform.gameObject().id();
    r.given = glm::vec4(to, 0.0f);
    r.duration = std::max(seconds, 0.0f);
    return tweens().add(std::move(r));
}

// At least one jump is recorded: jumps of 0 or -3 become 1. jumpPower is passed on unclamped, so a
// negative value reaches the service.
Tween jumpTween(TweenKind kind, Transform& transform, glm::vec3 to, float jumpPower, int jumps, float seconds) {
    TweenRecord r;
    r.kind = kind;
    r.object = transform.gameObject().id();
    r.given = glm::vec4(to, 0.0f);
    r.duration = std::max(seconds, 0.0f);
    r.jumpPower = jumpPower;
    r.jumps = std::max(jumps, 1);
    return tweens().add(std::move(r));
}

} // namespace

Tween tweenMove(Transform& t, glm::vec3 to, float seconds) {
    return transformTween(TweenKind::Position, t, to, seconds);
}

Tween tweenLocalMove(Transform& t, glm::vec3 to, float seconds) {
    return transformTween(TweenKind::LocalPosition, t, to, seconds);
}

Tween tweenLocalMoveAxis(Transform& t, int axis, float to, float seconds) {
    TweenRecord r;
    r.kind = TweenKind::LocalAxis;
    r.object = t.gameObject().id();
    // Out-of-range axes are pulled to the nearest valid one before narrowing: -1 becomes 0 and 7
    // becomes 2. Without the clamp, -1 would wrap to 255 in the unsigned byte.
    r.axis = static_cast<std::uint8_t>(std::clamp(axis, 0, 2));
    // The target goes in x whichever axis is chosen: axis 2 with target 5 gives axis = 2 and
    // given.x = 5.
    r.given.x = to;
    r.duration = std::max(seconds, 0.0f);
    return tweens().add(std::move(r));
}

Tween tweenScale(Transform& t, glm::vec3 to, float seconds) {
    return transformTween(TweenKind::LocalScale, t, to, seconds);
}

// Uniform scale: 2 becomes the target (2, 2, 2).
Tween tweenScale(Transform& t, float to, float seconds) {
    return transformTween(TweenKind::LocalScale, t, glm::vec3(to), seconds);
}

Tween tweenJump(Transform& t, glm::vec3 to, float jumpPower, int jumps, float seconds) {
    return jumpTween(TweenKind::Jump, t, to, jumpPower, jumps, seconds);
}

Tween tweenLocalJump(Transform& t, glm::vec3 to, float jumpPower, int jumps, float seconds) {
    return jumpTween(TweenKind::LocalJump, t, to, jumpPower, jumps, seconds);
}

// The angles are stored as given, in degrees, with no conversion to a quaternion or wrapping here.
Tween tweenRotate(Transform& t, glm::vec3 eulerDegrees, float seconds) {
    return transformTween(TweenKind::Rotation, t, eulerDegrees, seconds);
}

Tween tweenLocalRotate(Transform& t, glm::vec3 eulerDegrees, float seconds) {
    return transformTween(TweenKind::LocalRotation, t, eulerDegrees, seconds);
}

// Both callbacks are moved into the record, so whatever they capture must stay valid for as long
// as they may be called.
Tween valueTween(TweenTarget owner, glm::vec4 to, float seconds, std::function<glm::vec4()> read,
                 std::function<void(const glm::vec4&)> write) {
    TweenRecord r;
    r.kind = TweenKind::Value;
    r.link = owner;
    r.given = to;
    r.duration = std::max(seconds, 0.0f);
    r.read = std::move(read);
    r.write = std::move(write);
    return tweens().add(std::move(r));
}

// The callback is stored as the record's completed handler, so a delay is a tween with a duration
// but no target value.
Tween delayedCall(float seconds, std::function<void()> callback, TweenTarget owner) {
    TweenRecord r;
    r.kind = TweenKind::DelayedCall;
    r.link = owner;
    r.duration = std::max(seconds, 0.0f);
    r.completed = std::move(callback);
    return tweens().add(std::move(r));
}

// Looked up afresh on each call, so creating and killing both act on whichever engine is current
// at that moment.
TweenService& tweens() { return current().service<TweenService>(); }
int killTweens(std::string_view id) { return tweens().kill(id); }
int killTweens(int intId) { return tweens().kill(intId); }
int killTweensOf(TweenTarget target) { return tweens().killTarget(target); }
int killAllTweens() { return tweens().killAll(); }

} // namespace engine
