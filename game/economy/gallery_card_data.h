#pragma once
#include "platform/content.h"

#include <vector>

namespace game {

/// One gallery card's record: the picture of its spider or gun.
struct SpiderInfo {
    engine::AssetRef<engine::Template> spiderSprite;
    void visitFields(engine::Fields& f) { f("spiderSprite", spiderSprite); }
};

/// The records of a gallery's cards, in card order.
class GalleryCardData : public engine::DataAsset {
public:
    std::vector<SpiderInfo> spiderData;
    void visitFields(engine::Fields& f) override { f("spiderData", spiderData); }
};

} // namespace game
