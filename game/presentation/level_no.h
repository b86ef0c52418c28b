#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui.h"

#include <string>

namespace game {

/// A level caption on a panel: levelName, a space and the run's level with at least two digits
/// ("Level 07"). Written once, when the panel is first shown after the run started.
class LevelNo : public engine::Component {
public:
    engine::Ref<engine::Text> levelNo;
    std::string levelName;

    void visitFields(engine::Fields& f) override { f("levelNo", levelNo)("levelname", levelName); }
    void onCreate() override;
};

} // namespace game
