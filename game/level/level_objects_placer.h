#pragma once
#include "game/level/collectable_data_sheet.h"
#include "game/level/spawn_collectable.h"
#include "game/level/spawn_spider.h"
#include "game/player/insect_data_sheet.h"

#include <vector>

namespace game {

/// On the root of a level template: at creation it fills the level with creatures and food,
/// each kind's template taken from a data sheet and placed at its spawn point, and it marks where
/// the scene's end-point object goes.
class LevelObjectsPlacer : public engine::Component {
public:
    bool spawnObjects = true;
    /// Creature templates by level (the first entry of a level; the sheet's first entry when none).
    engine::AssetRef<InsectDataSheet> dataHolder;
    /// Food templates by kind (the first entry of a kind; the sheet's first entry when none).
    engine::AssetRef<CollectableDataSheet> fruitDataHolder;
    /// Parent of everything spawned; the placer's own object when empty.
    engine::Ref<engine::Transform> spiderContainer;
    std::vector<SpawnSpider> spiderData;
    std::vector<SpawnCollectable> collectable;
    /// Where the scene's end-point object goes.
    engine::Ref<engine::Transform> endPointLocation;

    /// The creature template of that level from dataHolder; null when the sheet is empty. O(entries).
    const engine::Template* CreatureOf(SpiderLevel level) const;

    /// Refuses spawn lists without a sheet that has entries to spawn from.
    void visitFields(engine::Fields& f) override;
    /// Spawns every creature, then every food item, in list order: one instantiation each.
    void onCreate() override;
};

} // namespace game
