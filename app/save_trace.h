#pragma once
#include "platform/engine.h"

/// Prints every transaction of the store as it is written: `saving: KEY=VALUE ...` (KEY=deleted
/// for a deletion, `*=deleted` first when every key goes) just before it commits, then `saved` or
/// `not saved`, each line flushed, so a process killed at any moment has said what it wrote.
void traceSaves(engine::Prefs& prefs);
