#pragma once
#include "game/player/spider_level.h"
#include "platform/content.h"
#include "platform/engine.h"

#include <vector>

namespace game {

/// One character form: the template of its model (with its animator and, when it doubles as a
/// track creature, its own level badge) and the growth level it belongs to.
struct SpiderData {
    engine::AssetRef<engine::Template> insect;
    SpiderLevel level = SpiderLevel::SpiderLevel1;
    void visitFields(engine::Fields& f) { f("insect", insect)("level", level); }
};

/// The character forms by level; the level placer takes its creature templates from the same kind
/// of sheet.
class InsectDataSheet : public engine::DataAsset {
public:
    std::vector<SpiderData> spiderDataSheets;
    void visitFields(engine::Fields& f) override { f("spiderDataSheets", spiderDataSheets); }
};

} // namespace game
