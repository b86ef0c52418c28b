#pragma once
#include "game/level/collectable_type.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// A food item the level placer puts on the track: its kind and where it lies.
struct SpawnCollectable {
    CollectableType collectableType = CollectableType::Grapes;
    engine::Ref<engine::Transform> spawnPos;
    void visitFields(engine::Fields& f) { f("collectableType", collectableType)("spawnPos", spawnPos); }
};

} // namespace game
