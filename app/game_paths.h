#pragma once
#include <string>

struct CommandLine;

/// The resources folder: --assets, else $SPIDER_ASSETS, else the assets/ folder found above the
/// program, else ./assets.
std::string findAssetsDir(const CommandLine& cl);
/// The user's data folder: --data-dir, else $SPIDER_DATA_DIR, else $XDG_DATA_HOME/spider, else
/// ~/.local/share/spider.
std::string findDataDir(const CommandLine& cl);
