#pragma once
// The content tools' command lines: --help prints the usage and ends the program, an option no
// tool knows is refused with one error line, so a mistyped flag never becomes a folder name.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// An option a tool takes, with or without a value after it.
struct Option {
    std::string_view name;
    bool takesValue = false;
};

/// What a command line held: the options given (with their values) and the plain arguments.
struct Arguments {
    std::vector<std::pair<std::string_view, std::string>> options;
    std::vector<std::string> plain;
    bool has(std::string_view name) const {
        for (const auto& o : options)
            if (o.first == name) return true;
        return false;
    }
    /// The value of the last name given, or fallback.
    std::string value(std::string_view name, std::string fallback) const {
        for (const auto& o : options)
            if (o.first == name) fallback = o.second;
        return fallback;
    }
};

/// Reads argv against the known options. --help (or -h) prints usage to standard output and
/// exits 0; an unknown option or one missing its value prints an error line and the usage to
/// standard error and exits 2. "--" ends the options.
inline Arguments parseArguments(int argc, char** argv, std::initializer_list<Option> known, const char* usage) {
    Arguments out;
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "error: %s\n%s", why.c_str(), usage);
        std::exit(2);
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            out.plain.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            std::exit(0);
        }
        const Option* option = nullptr;
        for (const Option& o : known)
            if (o.name == arg) option = &o;
        if (!option) refuse("unknown option " + std::string(arg));
        if (!option->takesValue) {
            out.options.emplace_back(option->name, "");
        } else if (i + 1 < argc) {
            out.options.emplace_back(option->name, argv[++i]);
        } else {
            refuse(std::string(arg) + " needs a value");
        }
    }
    return out;
}

} // namespace tools
