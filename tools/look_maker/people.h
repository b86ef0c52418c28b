#pragma once
#include "tools/look_maker/props.h"

#include <vector>

namespace looks {

/// The free-play area's looks: three pedestrians ("Pedestrian01".."Pedestrian03"), walking on
/// two legs, and the target "Arrow", pointing along -Z.
std::vector<Prop> freePlayLooks();

} // namespace looks
