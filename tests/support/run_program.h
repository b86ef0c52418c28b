#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

/// What a run of the spider program printed and how it ended.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

/// The spider program under test (ctest sets SPIDER_EXE), or "" when unknown.
inline std::string spiderProgram() {
    const char* exe = std::getenv("SPIDER_EXE");
    return exe ? exe : "";
}

/// Runs a shell command and collects its standard output.
inline ProgramRun runCommand(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// Runs the spider program with arguments (already shell-quoted) and collects standard output.
inline ProgramRun runSpider(const std::string& arguments) {
    return runCommand(spiderProgram() + " " + arguments + " 2>/dev/null");
}
