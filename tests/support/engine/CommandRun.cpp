/*
 * Collects a shell command's output to its end, then closes the pipe for the exit status; -1 also
 * stands for a pipe that could not be opened.
 */
#include "tests/support/engine/CommandRun.h"

#include <cstdio>
#include <sys/wait.h>

namespace Testing {

CommandRun CommandRun::Of(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, {}};
    std::string output;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, read);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace Testing
