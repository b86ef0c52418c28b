#pragma once
#include "game/level/level_handler.h"

namespace game {

/// The bounce scene's level loader: the runner loader's slots, template path, replay draw and
/// end-point move, counting its levels under the bounce scene's own key.
class BounceLevelHandler : public LevelHandler {
public:
    void ActiveLevel() { ActivateLevel(); }
};

} // namespace game
