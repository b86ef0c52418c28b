#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// What kind of level the screen flow belongs to; designer-set, read by nothing.
enum class Mode { Runner = 0, Race = 1, Shooting = 2 };

inline const engine::EnumInfo& enumInfo(Mode) {
    static const engine::EnumInfo info{{{"Runner", 0}, {"Race", 1}, {"Shooting", 2}}};
    return info;
}

} // namespace game
