#pragma once
#include "platform/content/fields.h"
#include "platform/tween/tween.h"

#include <glm/glm.hpp>

#include <functional>
#include <string_view>

namespace engine {

class Transform;
class TweenService;

// Tweens of a transform. Each reads its start values now (again after a delay), belongs to the
// transform's object and ends quietly when that object is destroyed. Out-quad, one pass, scaled
// time unless the handle says otherwise. Making one may grow the tween table, nothing else.

/// Moves the world position to `to`.
Tween tweenMove(Transform& transform, glm::vec3 to, float seconds);
/// Moves the local position to `to`.
Tween tweenLocalMove(Transform& transform, glm::vec3 to, float seconds);
/// Moves one axis of the local position (0: x, 1: y, 2: z), leaving the others free.
Tween tweenLocalMoveAxis(Transform& transform, int axis, float to, float seconds);
inline Tween tweenLocalMoveX(Transform& t, float to, float seconds) { return tweenLocalMoveAxis(t, 0, to, seconds); }
inline Tween tweenLocalMoveY(Transform& t, float to, float seconds) { return tweenLocalMoveAxis(t, 1, to, seconds); }
inline Tween tweenLocalMoveZ(Transform& t, float to, float seconds) { return tweenLocalMoveAxis(t, 2, to, seconds); }
/// Scales the local scale to `to` per axis.
Tween tweenScale(Transform& transform, glm::vec3 to, float seconds);
/// Scales the local scale to `to` on every axis.
Tween tweenScale(Transform& transform, float to, float seconds);
/// Jumps the world position to `to` in `jumps` hops whose top is `jumpPower` above the straight
/// line; the ease shapes the travel along the whole path.
Tween tweenJump(Transform& transform, glm::vec3 to, float jumpPower, int jumps, float seconds);
/// The same in local position.
Tween tweenLocalJump(Transform& transform, glm::vec3 to, float jumpPower, int jumps, float seconds);
/// Turns the world rotation to Euler angles in degrees, the shortest way; relative mode turns by
/// the angles given instead (a relative 360 on one axis spins once).
Tween tweenRotate(Transform& transform, glm::vec3 eulerDegrees, float seconds);
/// The same for the local rotation.
Tween tweenLocalRotate(Transform& transform, glm::vec3 eulerDegrees, float seconds);

// Value tweens: `get` is read for the start value, `set` gets every new value. They belong to
// `owner`, whose destruction ends them quietly before either is called again, so both may
// capture the owner by reference. A fill amount: `tweenValue(this, [this] { return fill; },
// [this](float v) { fill = v; }, 1.0f, 0.5f)`. Getters and setters that capture little (a
// pointer, a reference, a handle) are kept inside the tween's table without an allocation.

/// Takes the value tween's prepared functions into the table; the tweenValue forms below call it.
Tween valueTween(TweenTarget owner, glm::vec4 to, float seconds, std::function<glm::vec4()> read,
                 std::function<void(const glm::vec4&)> write);

template <class Get, class Set>
Tween tweenValue(TweenTarget owner, Get get, Set set, float to, float seconds) {
    return valueTween(
        owner, glm::vec4(to, 0.0f, 0.0f, 0.0f), seconds,
        [get = std::move(get)] { return glm::vec4(static_cast<float>(get()), 0.0f, 0.0f, 0.0f); },
        [set = std::move(set)](const glm::vec4& v) { set(v.x); });
}

template <class Get, class Set>
Tween tweenValue(TweenTarget owner, Get get, Set set, glm::vec3 to, float seconds) {
    return valueTween(
        owner, glm::vec4(to, 0.0f), seconds, [get = std::move(get)] { return glm::vec4(glm::vec3(get()), 0.0f); },
        [set = std::move(set)](const glm::vec4& v) { set(glm::vec3(v)); });
}

template <class Get, class Set>
Tween tweenValue(TweenTarget owner, Get get, Set set, Color to, float seconds) {
    return valueTween(
        owner, glm::vec4(to.r, to.g, to.b, to.a), seconds,
        [get = std::move(get)] {
            const Color c = get();
            return glm::vec4(c.r, c.g, c.b, c.a);
        },
        [set = std::move(set)](const glm::vec4& v) {
            set(Color{v.x, v.y, v.z, v.w});
        });
}

/// Runs `callback` after `seconds` of scaled time (real time with setUpdateRealTime()); killed,
/// paused and identified like a tween, and ended quietly with `owner` when one is given.
Tween delayedCall(float seconds, std::function<void()> callback, TweenTarget owner = {});

/// The current engine's tweens.
TweenService& tweens();
/// Kill tweens and delayed calls by id, by integer id, by target (an object's transform tweens
/// and everything linked to it, or everything linked to a component) or all of them, without
/// completing any. Each returns how many ended.
int killTweens(std::string_view id);
int killTweens(int intId);
int killTweensOf(TweenTarget target);
int killAllTweens();

} // namespace engine
