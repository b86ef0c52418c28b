/*
 * Spawns a level's creatures and food from two content lists at creation. Each entry names a kind,
 * which is looked up in a data sheet to get a template, and a point whose position and rotation
 * the new object takes. Spawning reads the sheets without checking them, because field loading has
 * already refused a list with no usable sheet.
 */
#include "game/level/level_objects_placer.h"

namespace game {

SPIDER_COMPONENT(LevelObjectsPlacer);

void LevelObjectsPlacer::visitFields(engine::Fields& f) {
    f("spawnObjects", spawnObjects)("dataHolder", dataHolder)("fruitDataHolder", fruitDataHolder);
    f("spiderContainer", spiderContainer)("spiderData", spiderData)("collectable", collectable);
    f("endPointLocation", endPointLocation);
    // Runs after the fields above are read. An empty list needs no sheet, so a level without
    // creatures may leave dataHolder unset.
    if (!spiderData.empty() && (!dataHolder || dataHolder->spiderDataSheets.empty()))
        throw engine::ContentError("creatures to spawn need a sheet with at least one entry").atField("dataHolder");
    if (!collectable.empty() && (!fruitDataHolder || fruitDataHolder->collectables.empty()))
        throw engine::ContentError("food to spawn needs a sheet with at least one entry").atField("fruitDataHolder");
}

// Needs dataHolder to be set; only the sheet's emptiness is handled here.
const engine::Template* LevelObjectsPlacer::CreatureOf(SpiderLevel level) const {
    const auto& sheet = dataHolder->spiderDataSheets;
    for (const SpiderData& entry : sheet)
        if (entry.level == level) return entry.insect.get();
    return sheet.empty() ? nullptr : sheet.front().insect.get();
}

void LevelObjectsPlacer::onCreate() {
    if (!spawnObjects) return;
    engine::Transform* parent = spiderContainer ? spiderContainer.get() : &transform();
    auto spawn = [parent](const engine::Template* made, engine::Transform& at) {
        engine::instantiate(*made, at.position(), at.rotation(), parent);
    };
    try {
        // Creatures come first, so a content error among them also skips all the food.
        for (const SpawnSpider& entry : spiderData) spawn(CreatureOf(entry.levelType), *entry.spawnPos);
        for (const SpawnCollectable& entry : collectable)
            spawn(fruitDataHolder->TemplateOf(entry.collectableType), *entry.spawnPos);
    } catch (const engine::ContentError& e) {
        // A broken creature or food template refuses the level rather than playing half of it.
        engine::Log::error(e.what());
        engine::current().requestQuit(2);
    }
}

} // namespace game
