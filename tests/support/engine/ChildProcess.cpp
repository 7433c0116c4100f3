/*
 * Spawns a program with its output on a pipe and collects that output as the caller waits.
 * ReadSome is the one place that reads, and it closes the pipe at the end of output, so an open
 * descriptor tells the waiting methods that more may come. The process id is set to 0 once the
 * child is reaped, so later calls neither signal nor wait for it again.
 */
#include "tests/support/engine/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace Testing {

ChildProcess::ChildProcess(std::vector<std::string> args, Options options) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        // Names that the options set are left out here and added below, so the child sees one
        // value for each of them.
        if (!options.environment.contains(name)) environment.push_back(entry);
    }
    for (const auto& [name, value] : options.environment) environment.push_back(name + "=" + value);
    // These hold pointers into the strings of args and environment, which must stay unchanged
    // until the spawn. The null at the end marks where each array stops.
    std::vector<char*> argv, envp;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    if (options.captureStderr)
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) _pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or reading would never reach the end of
    // output.
    close(pipeFds[1]);
    _out = pipeFds[0];
}

ChildProcess::~ChildProcess() {
    Stop();
    if (_out >= 0) close(_out);
}

// False covers both a timeout and the end of output; only the latter, or a failed read, leaves the
// descriptor at -1.
bool ChildProcess::ReadSome(int timeoutMs) {
    pollfd p{_out, POLLIN, 0};
    if (_out < 0 || poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(_out, buffer, sizeof buffer);
    if (n <= 0) {
        close(_out);
        _out = -1;
        return false;
    }
    _output.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (_output.find(text) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // A read that merely timed out does not end the loop by itself; a closed pipe does, since
        // the text can no longer arrive.
        if (left.count() <= 0 || (!ReadSome(static_cast<int>(left.count())) && _out < 0)) break;
    }
    return _output.find(text) != std::string::npos;
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (_pid <= 0) return _status;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (_out >= 0 && std::chrono::steady_clock::now() < end) ReadSome(50);
    if (_out >= 0) kill(_pid, SIGKILL); // still running after its time: a hang
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = 0;
    // A pipe still open here means the limit passed, so the result is -1, as for an end by signal.
    // A program that exits with 3 gives 3.
    _status = _out >= 0 || !WIFEXITED(status) ? -1 : WEXITSTATUS(status);
    return _status;
}

void ChildProcess::Stop() { End(SIGTERM); }

void ChildProcess::Kill() { End(SIGKILL); }

void ChildProcess::End(int signal) {
    if (_pid <= 0) return;
    kill(_pid, signal);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = 0;
}

} // namespace Testing
