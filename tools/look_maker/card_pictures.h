#pragma once
#include "tools/look_maker/shape_kit.h"

#include <string>

namespace looks {

/// The interface picture of growth form n (1..30) for its gallery card: the spider seen from
/// above in the form's colours, stripes and spikes, as flat shapes that fill any rectangle.
Json spiderCardPicture(int n);
/// Skin k (1..) of the skin progression as a spider picture in the skin's colours; with
/// silhouette, the same outline in one dark colour (the shade that lifts as the skin fills).
Json skinPicture(int k, bool silhouette);
/// Number of skins skinPicture draws.
inline constexpr int kSkinCount = 6;
/// The side view of a gun for its gallery card: "Pistol", "AKM" or "M4".
Json gunCardPicture(const std::string& gun);

} // namespace looks
