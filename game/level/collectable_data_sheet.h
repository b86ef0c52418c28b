#pragma once
#include "game/level/collectable_type.h"
#include "platform/content.h"
#include "platform/engine.h"

#include <vector>

namespace game {

/// One kind of food: the template placed on the track and its kind.
struct CollectableData {
    engine::AssetRef<engine::Template> collectablePrefab;
    CollectableType collectableType = CollectableType::Grapes;
    void visitFields(engine::Fields& f) {
        f("collectablePrefeb", collectablePrefab)("collectableType", collectableType);
    }
};

/// The food templates by kind, read by the level placer.
class CollectableDataSheet : public engine::DataAsset {
public:
    std::vector<CollectableData> collectables;

    /// The template of that kind: the first entry of the kind, else the first entry; null when
    /// the sheet is empty. O(entries).
    const engine::Template* TemplateOf(CollectableType type) const;

    void visitFields(engine::Fields& f) override { f("collectAbleDatas", collectables); }
};

} // namespace game
