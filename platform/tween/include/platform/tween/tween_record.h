#pragma once
#include "platform/tween/tween.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// What a tween writes to.
enum class TweenKind : std::uint8_t {
    Position,      ///< world position
    LocalPosition, ///< local position
    LocalAxis,     ///< one axis of the local position
    LocalScale,
    Jump,      ///< world position along hops
    LocalJump, ///< local position along hops
    Rotation,  ///< world rotation
    LocalRotation,
    Value,       ///< a getter and a setter
    DelayedCall, ///< nothing: a callback after the duration
};

/// One tween in the service's table. Values of every kind are held as vec4 (a float in x, a
/// vector in xyz, a colour in xyzw, a rotation as the quaternion's xyzw). Fields read every frame
/// come first.
struct TweenRecord {
    std::uint32_t generation = 0; ///< 0: a free slot
    TweenKind kind = TweenKind::DelayedCall;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool paused = false;
    bool realTime = false;
    bool relative = false;
    bool startRead = true;    ///< false while a delay is pending after which start values are read again
    bool restsUnread = false; ///< an endless loop that may rest while nobody reads its target
    bool resting = false;     ///< out of the frame pass; its target's transform asks for its pose
    std::uint8_t axis = 0;
    int loops = 1; ///< -1: for ever
    std::int64_t loopsDone = 0;
    float duration = 0.0f;
    float elapsed = 0.0f; ///< seconds into the current pass
    float delay = 0.0f;
    float delayLeft = 0.0f;
    HandleId object; ///< the object whose transform is tweened
    TweenTarget link;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    glm::vec4 given{0.0f}; ///< the end value as asked: absolute, or an offset in relative mode
    float jumpPower = 0.0f;
    int jumps = 1;
    std::uint64_t clockPass = 0; ///< while resting: the passes its clock has run through
    double clockAt = 0.0;        ///< while resting: the service's scaled clock at clockPass

    std::string id;
    int intId = 0;
    bool hasIntId = false;
    std::function<glm::vec4()> read;
    std::function<void(const glm::vec4&)> write;
    std::function<void()> completed;
    std::function<void()> updated;
};

} // namespace engine
