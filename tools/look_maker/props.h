#pragma once
#include "tools/look_maker/shape_kit.h"

#include <string>
#include <vector>

namespace looks {

/// A named look that is not a creature: food, hazards, places, the coin.
struct Prop {
    std::string name;
    Json look;
};

/// The food kinds, named "Food_" followed by the collectable type's value name, in enum order.
std::vector<Prop> foods();
/// Hurdle, Cutter, JumpPad, Gate, EndArea, House and Coin.
std::vector<Prop> places();

} // namespace looks
