#pragma once
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {

// The id of a process that has run and exited: no process has it until the system reuses it. -1 when
// none could be made.
inline pid_t DeadProcessId() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    if (child > 0) waitpid(child, nullptr, 0);
    return child;
}

} // namespace Testing
