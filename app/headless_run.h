#pragma once

#include "platform/engine.h"

struct CommandLine;

/// Runs the game without a window on the fixed frame clock; returns the exit code.
int runHeadless(const CommandLine& cl);

/// The engine the command line asks for: resources and data folders, seed, screen size.
engine::EngineSettings headlessSettings(const CommandLine& cl);
/// Saves the --pref values and starts watching whether the game reads them.
void savePrefs(engine::Engine& engine, const CommandLine& cl);
/// Warns, one line each, of --pref keys nothing in the run has read.
void warnUnreadPrefs(engine::Engine& engine);
/// Saves the --pref values, sends the log to standard output and loads the first scene; false
/// (with the error logged) when the scene could not be loaded.
bool startHeadless(engine::Engine& engine, const CommandLine& cl);
/// Tells the game it quits, prints the saved keys when --prefs asked, and returns the exit code.
int finishHeadless(engine::Engine& engine, const CommandLine& cl);
