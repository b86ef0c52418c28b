#pragma once
#include "tools/look_maker/shape_kit.h"

namespace looks {

/// Growth form n (1..30) of the player's spider: bigger, darker and more detailed as n rises.
Json spiderForm(int n);
/// Rig scale of form n, so other content can line itself up with a form.
float spiderFormSize(int n);

} // namespace looks
