/*
 * Hooks two callbacks into the store that print each transaction and then its outcome to stdout.
 */
#include "app/save_trace.h"

#include <fmt/format.h>

#include <cstdio>

void traceSaves(engine::Prefs& prefs) {
    engine::Prefs::Watcher watcher;
    watcher.writing = [](const engine::Prefs::Changes& changes, bool clearsAll) {
        std::string line = clearsAll ? "saving: *=deleted" : "saving:";
        // A key without a value was deleted: a=1 plus a removed b gives "saving: a=1 b=deleted".
        for (const auto& [key, value] : changes)
            line += value ? fmt::format(" {}={}", key, *value) : fmt::format(" {}=deleted", key);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    watcher.wrote = [](bool saved) {
        std::printf("%s\n", saved ? "saved" : "not saved");
        std::fflush(stdout);
    };
    prefs.watch(std::move(watcher));
}
