#pragma once
#include "game/level/level_handler.h"

namespace game {

/// The bounce scene's level loader: the runner loader's slots, template path, replay draw and
/// end-point move, counting its levels under the bounce scene's own key. One level is enough;
/// with fewer than five the replay draw past the last level has nothing to draw from, so the
/// last level is replayed and a designer warning logged.
class BounceLevelHandler : public LevelHandler {
public:
    void ActiveLevel() { ActivateLevel(); }

protected:
    int FewestSlots() const override { return 1; }
    int PickLevel(int saved, int slotCount) override;
};

} // namespace game
