#pragma once
#include "game/player/spider_level.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// A creature the level placer puts on the track: its level and where it stands.
struct SpawnSpider {
    SpiderLevel levelType = SpiderLevel::SpiderLevel1;
    engine::Ref<engine::Transform> spawnPos;
    void visitFields(engine::Fields& f) { f("levelType", levelType)("spawnPos", spawnPos); }
};

} // namespace game
