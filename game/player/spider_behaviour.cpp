#include "game/player/spider_behaviour.h"

#include "game/core/game_dev_behaviour.h"

namespace game {

void SpiderBehaviour::visitFields(engine::Fields& f) {
    f("movementRange", movementRange)("forwardSpeed", forwardSpeed)("rotationSpeed", rotationSpeed);
}

// The handlers die with the owner, so a shared asset never calls into an old scene.
void SpiderBehaviour::Init(GameDevBehaviour& owner) {
    behaviour = &owner;
    owner.OnInit.add(&owner, [this] { Init(); });
    owner.OnFixedUpdate.add(&owner, [this] { DoFixedUpdate(); });
    owner.OnUpdate.add(&owner, [this] { DoUpdate(); });
}

void SpiderBehaviour::Init() { canControl_ = false; }

} // namespace game
