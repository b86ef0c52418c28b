#pragma once
#include "platform/engine.h"

namespace game {

/// Marks an end area's object; it has no behaviour of its own.
class EndAreaBullet : public engine::Component {};

} // namespace game
