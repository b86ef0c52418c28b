#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <vector>

namespace game {

/// Where the spider's level badge sits for each displayed level: entry n - 1 is the badge's
/// local position when the badge shows n (bigger forms carry it higher).
class SpiderCanvasData : public engine::DataAsset {
public:
    std::vector<glm::vec3> canvasPosition;
    void visitFields(engine::Fields& f) override { f("canvasPosition", canvasPosition); }
};

} // namespace game
