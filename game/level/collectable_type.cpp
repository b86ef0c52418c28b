/*
 * Maps the food kinds to the names that content files use, in one table built on the first call
 * and shared by later ones.
 */
#include "game/level/collectable_type.h"

namespace game {

const engine::EnumInfo& enumInfo(CollectableType) {
    // The numbers must match the enumerators; the text is separate, as "WaterMelon" for Watermelon
    // shows.
    static const engine::EnumInfo info{{{"Grapes", 0},
                                        {"RedGrapes", 1},
                                        {"Orange", 2},
                                        {"Lime", 3},
                                        {"Orange_Quarter", 4},
                                        {"WaterMelon", 5},
                                        {"Brain", 6},
                                        {"Fish", 7},
                                        {"Pineapple", 8},
                                        {"Diamond", 9},
                                        {"Skull", 10}}};
    return info;
}

} // namespace game
