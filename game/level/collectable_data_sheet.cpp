/*
 * Finds a food template by a linear scan, so of two entries with the same kind the earlier one
 * wins.
 */
#include "game/level/collectable_data_sheet.h"

namespace game {

SPIDER_DATA_ASSET(CollectableDataSheet);

const engine::Template* CollectableDataSheet::TemplateOf(CollectableType type) const {
    for (const CollectableData& entry : collectables)
        if (entry.collectableType == type) return entry.collectablePrefab.get();
    return collectables.empty() ? nullptr : collectables.front().collectablePrefab.get();
}

} // namespace game
