#pragma once

struct CommandLine;

/// `--level-map N FILE.png`: loads runner level N into the level scene (prefs in memory, nothing
/// saved) and draws it from above for designers: the track band, every creature's trigger coloured
/// by its level, food, hazards, pickups and the end area with its line of creatures, with a key of
/// the level colours down the left edge. Returns the exit code (2 for a level the scene does not
/// hold or a file that cannot be written).
int drawLevelMap(const CommandLine& cl);
