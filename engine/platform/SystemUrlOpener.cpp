/*
 * Opens a URL by spawning a helper program and returning without waiting for it; a detached thread
 * collects the exit status.
 */
#include "engine/platform/SystemUrlOpener.h"

#include "engine/core/Log.h"

#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Engine {

SystemUrlOpener::SystemUrlOpener(std::string program) : _program(std::move(program)) {}

bool SystemUrlOpener::Open(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets an empty standard input instead of sharing the app's.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // argv wants writable strings, hence the copies.
    std::string program = _program, argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, so strerror gets result and not errno.
    int result = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        Log::Error(fmt::format("Could not start {}: {}", _program, std::strerror(result)));
        return false;
    }
    // The opener returns once the browser has the URL; reaping it off the main thread keeps no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means the program started; its exit status is not looked at.
    return true;
}

} // namespace Engine
