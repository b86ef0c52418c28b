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
    /// An empty table would leave the spider standing on its track with nothing said.
    void onLoaded() override {
        if (speedSheet.empty()) throw engine::ContentError("needs at least one speed").atField("speedSheet");
    }
};

} // namespace game
