#pragma once
#include <algorithm>

namespace levelgen {

/// How hard runner level n is: the numbers the level plan is built from, tuned with
/// tools/balance-report against the autoplay player's skills.
struct Difficulty {
    float length;       ///< track units from the start to the end marker, before --length
    int rowsPerLevel;   ///< creature rows for each level the eatable creatures rise
    int warmUpRows;     ///< creature rows at the start with nothing stronger beside them
    float warmUpShare;  ///< share of the lanes beside the eatable creature of a warm-up row that hold another one
    int slackRows;      ///< creature rows before they start to rise: room for a missed creature
    float strongChance; ///< chance that a lane beside the eatable creature holds a stronger one
    float rowGap;       ///< mean track distance between rows (each gap is within 4 units of it)
    float foodShare;    ///< share of the rows after a row without food that are a line of food instead
    int strongAbove;    ///< extra levels a stronger creature stands above the eatable ones
    int hazardEvery;    ///< every this many rows hold a hazard instead, from level 2 on; 0: none
    float hurdleShare;  ///< share of the hazards that are hurdles over two lanes (the rest cutters and jump pads)
    float cutterShare;  ///< share of the hazards other than hurdles that are cutters (the rest jump pads)
    float hurdleOffset; ///< sideways offset of a hurdle's centre: the further out, the wider the gap beside it
};

/// Levels whose layout played far off the curve around them, set on their own: each changes only
/// its own level's file (the dice are the level's own), tuned with tools/balance-report at skill 0.3
/// with and without the upgrades the coins buy.
inline void retune(int n, Difficulty& d) {
    // Levels 10-12: the fresh spider got through too often, and a higher starting form did not
    // help much. Creatures rise a level every three rows after two rows of slack (a spider that
    // eats one a row still keeps up for eight rows), nearly every row holds stronger ones beside
    // the eatable one, and the warm-up rows are fewer and hold no second creature to eat, so a
    // spider that misses a few falls behind. Cutters and hurdles, which end an upgraded run as
    // surely as a fresh one, give way to jump pads.
    switch (n) {
    case 10: // food lines left few creature rows, and its strong creatures stood close
        d.rowsPerLevel = 3;
        d.slackRows = 2;
        d.strongChance = 0.95f;
        d.warmUpShare = 0.0f;
        d.foodShare = 0.1f;
        d.strongAbove = 2;
        d.cutterShare = 0.25f;
        d.warmUpRows = 1;
        break;
    case 11: // no warm-up row, rows a little closer, no cutters
        d.rowsPerLevel = 3;
        d.slackRows = 2;
        d.strongChance = 0.95f;
        d.warmUpRows = 0;
        d.warmUpShare = 0.0f;
        d.strongAbove = 2;
        d.rowGap = 21.0f;
        d.cutterShare = 0.0f;
        break;
    case 12: // one warm-up row, no hurdles
        d.rowsPerLevel = 3;
        d.slackRows = 2;
        d.strongChance = 0.95f;
        d.warmUpRows = 1;
        d.warmUpShare = 0.0f;
        d.cutterShare = 0.25f;
        d.hurdleShare = 0.0f;
        break;
    case 13: // its cutters ended the faster upgraded runs: a hazard every ninth row, one warm-up row
        d.hazardEvery = 9;
        d.warmUpRows = 1;
        break;
    case 14: // upgraded runs ended at its hurdles and cutters, where a higher form does not help
        d.hurdleShare = 0.0f;
        d.cutterShare = 0.25f;
        break;
    case 15:
        // No spare creature to eat before the rise, and rows closer together: more rises for a
        // fresh spider to keep up with; a quarter of the hazards cutters, which upgrades cannot help with.
        d.warmUpShare = 0.0f;
        d.rowGap = 17.0f;
        d.cutterShare = 0.25f;
        break;
    case 18:
        // With the speed upgrades and the speed pad before it, a cutter in the lane of the row
        // before it came too fast to leave that lane after eating there; a hazard every eighth
        // row moves it, and fewer second creatures in the warm-up rows keep the fresh spider short
        // of growth.
        d.hazardEvery = 8;
        d.warmUpShare = 0.25f;
        break;
    default: break;
    }
}

/// The difficulty of runner level n (from 0): short, forgiving first levels, then tighter ones, so
/// that a first-time player clears the first levels and struggles late, while a practised one
/// clears them all.
inline Difficulty difficultyOf(int n) {
    Difficulty d{};
    d.length = std::min(470.0f + 11.0f * static_cast<float>(n), 680.0f);
    // From level 10 on the rows close up and food thins out: a player who misses creatures falls
    // behind them and meets full rows it cannot eat, and a higher starting form (bought with the
    // coins) is what carries it through. Fewer hazards there make that the main way to fail late.
    d.rowGap = n < 10 ? 25.0f : std::max(22.5f - 0.75f * static_cast<float>(n - 10), 18.5f);
    d.rowsPerLevel = n < 5 ? 6 : n < 10 ? 5 : 4;
    d.warmUpRows = 2;
    // Half the warm-up lanes hold another creature to eat: the room for misses before the rise on
    // the later levels, which have no slack rows.
    d.warmUpShare = 0.5f;
    d.slackRows = n < 10 ? std::max(5 - n / 3, 1) : 0;
    d.strongChance =
        n < 10 ? 0.6f + 0.015f * static_cast<float>(n) : std::min(0.5f + 0.03f * static_cast<float>(n), 0.95f);
    d.foodShare = n < 10 ? 0.25f : std::max(0.25f - 0.015f * static_cast<float>(n - 10), 0.1f);
    d.strongAbove = std::max(n / 8, 1);
    d.hazardEvery = n >= 2 ? (n < 10 ? std::max(7 - n / 4, 4) : 7) : 0;
    d.hurdleShare = n < 5 ? 0.0f : std::min(0.05f + 0.01f * static_cast<float>(n), 0.15f);
    // A hurdle leaves a gap a player can reach from the far lane even on a fast spider.
    d.hurdleOffset = 2.5f;
    d.cutterShare = 0.5f;
    retune(n, d);
    return d;
}

} // namespace levelgen
