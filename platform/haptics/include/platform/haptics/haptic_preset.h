/*
 * Lists the haptic presets and pairs each with the name and number used for it as a field value.
 */
#pragma once
#include "platform/content/fields.h"

namespace engine {

/// The pulses a phone's haptics can give.
enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };
// The argument's value is ignored; its type picks this overload. The numbers must follow the
// enumerators' order, from Selection at 0.
inline const EnumInfo& enumInfo(HapticPreset) {
    static const EnumInfo info{{{"Selection", 0},
                                {"Success", 1},
                                {"Warning", 2},
                                {"Failure", 3},
                                {"LightImpact", 4},
                                {"MediumImpact", 5},
                                {"HeavyImpact", 6}}};
    return info;
}

} // namespace engine
