#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <string>
#include <vector>

namespace game {

/// One opponent of one race: its model, its follow speed for the whole race and its name.
struct RacerSpiderData {
    engine::AssetRef<engine::Template> RacerSpider;
    float Speed = 0.0f;
    std::string AiName;
    void visitFields(engine::Fields& f) { f("RacerSpider", RacerSpider)("Speed", Speed)("AiName", AiName); }
};

/// The opponents of one race: entry i configures opponent slot i.
class RaceAiSpiderDataSheet : public engine::DataAsset {
public:
    std::vector<RacerSpiderData> racerSpiderDatas;
    void visitFields(engine::Fields& f) override { f("racerSpdierDatas", racerSpiderDatas); }
};

} // namespace game
