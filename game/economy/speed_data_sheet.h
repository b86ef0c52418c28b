#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <vector>

namespace game {

/// The spline follow speed for each speed index.
class SpeedDataSheet : public engine::DataAsset {
public:
    std::vector<float> speedSheet;
    void visitFields(engine::Fields& f) override { f("speedSheet", speedSheet); }
};

} // namespace game
