#pragma once

namespace engine {
class SplineFollower;
}
namespace game {
class SpiderController;
}

/// The follower that carries the spider now: a bonus track's follower while the spider rides one
/// (it hangs under it), else the spider's own track follower. The player reads the track ahead
/// along this one, so it steers on a bonus track as on its level.
engine::SplineFollower* carrierOf(const game::SpiderController& spider);
