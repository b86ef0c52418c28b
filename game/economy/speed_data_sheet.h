#pragma once
#include "platform/engine.h"
#include "platform/content.h"

#include <vector>

namespace game {

/// The spline follow speed for each speed index.
class SpeedDataSheet : public engine::DataAsset {
public:
    std::vector<float> speedSheet;
    void visitFields(engine::Fields& f) override { f("speedSheet", speedSheet); }
};

} // namespace game
