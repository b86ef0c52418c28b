#pragma once

struct CommandLine;

/// Runs the game without a window on the fixed frame clock; returns the exit code.
int runHeadless(const CommandLine& cl);
