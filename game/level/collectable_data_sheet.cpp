#include "game/level/collectable_data_sheet.h"

namespace game {

SPIDER_DATA_ASSET(CollectableDataSheet);

const engine::Template* CollectableDataSheet::TemplateOf(CollectableType type) const {
    for (const CollectAbleData& entry : collectAbleDatas)
        if (entry.collectableType == type) return entry.collectablePrefeb.get();
    return collectAbleDatas.empty() ? nullptr : collectAbleDatas.front().collectablePrefeb.get();
}

} // namespace game
