#pragma once

struct CommandLine;

/// Plays the game in a window on real time until it is closed, or, with --screenshot, runs the
/// fixed frame clock offscreen to --at seconds and writes that frame as a PNG. Returns the exit code.
int runWindowed(const CommandLine& cl);
