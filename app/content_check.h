#pragma once

struct CommandLine;

/// Loads every scene of the build list (a level scene once for each of its level slots), every
/// other scene, template and data asset of the resources folder, and prints each error found,
/// once, as `error: TEXT`. Saved progress is not touched. Returns 2 when any was found, else 0.
int checkContent(const CommandLine& cl);
