#pragma once
#include "platform/content.h"

namespace game {

/// A range of showcase gun models: StartIndex up to, not including, EndIndex.
struct GunProfile {
    int StartIndex = 0;
    int EndIndex = 0;
    void visitFields(engine::Fields& f) { f("StartIndex", StartIndex)("EndIndex", EndIndex); }
};

} // namespace game
