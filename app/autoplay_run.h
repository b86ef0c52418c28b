#pragma once

struct CommandLine;

/// Runs the game headless with the autoplay player at the controls for --runs runs (from build
/// index 0 unless --scene names another), printing one line a run; returns the exit code: 1 when
/// play got stuck, otherwise as a headless run. --seconds or --frames, when given, cap the time.
int runAutoplay(const CommandLine& cl);
