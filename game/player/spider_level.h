#pragma once
#include "platform/content.h"
#include "platform/engine.h"

#include <cstdint>

namespace game {

/// The spider's growth level, counted from 0; the number shown to the player is the value + 1.
/// A run may grow past SpiderLevel30: the value keeps counting while the form stays the last one.
enum class SpiderLevel : std::int32_t {
    SpiderLevel1,
    SpiderLevel2,
    SpiderLevel3,
    SpiderLevel4,
    SpiderLevel5,
    SpiderLevel6,
    SpiderLevel7,
    SpiderLevel8,
    SpiderLevel9,
    SpiderLevel10,
    SpiderLevel11,
    SpiderLevel12,
    SpiderLevel13,
    SpiderLevel14,
    SpiderLevel15,
    SpiderLevel16,
    SpiderLevel17,
    SpiderLevel18,
    SpiderLevel19,
    SpiderLevel20,
    SpiderLevel21,
    SpiderLevel22,
    SpiderLevel23,
    SpiderLevel24,
    SpiderLevel25,
    SpiderLevel26,
    SpiderLevel27,
    SpiderLevel28,
    SpiderLevel29,
    SpiderLevel30
};

/// "SpiderLevel1" ... "SpiderLevel30" for content files.
const engine::EnumInfo& enumInfo(SpiderLevel);

} // namespace game
