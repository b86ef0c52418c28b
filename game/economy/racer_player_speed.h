#pragma once
#include "platform/engine.h"

namespace game {

/// Marks a race scene's speed profile object; it has no behaviour of its own.
class RacerPlayerSpeed : public engine::Component {};

} // namespace game
