#pragma once
#include "tools/look_maker/shape_kit.h"

namespace looks {

/// The eatable creature of growth level n (1..30): small bugs first, bigger beasts later.
Json creature(int n);
/// Rig scale of creature n.
float creatureSize(int n);

} // namespace looks
