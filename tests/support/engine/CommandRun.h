#pragma once
#include <string>

namespace Testing {

// A command run through the shell: its exit code (-1 when it did not exit) and what it printed on its
// standard output.
struct CommandRun {
    int exitCode;
    std::string output;

    static CommandRun Of(const std::string& command);
};

} // namespace Testing
