#pragma once
#include <chrono>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Testing {

// A program run by a test, its standard output (and error, when asked) read through a pipe; stopped by its
// own process id when the object goes.
class ChildProcess {
public:
    struct Options {
        bool captureStderr = true;
        std::map<std::string, std::string> environment; // added to the test's own
    };

    ChildProcess(std::vector<std::string> args, Options options);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool Started() const { return _pid > 0; }
    // Reads output until it holds `text` or the time is up; the output read so far is in Output().
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit);
    // Reads output until the program ends; its exit status, or -1 when it had to be killed after `limit`.
    int Wait(std::chrono::milliseconds limit);
    // Asks the program to stop (SIGTERM) and waits for it.
    void Stop();
    // Ends the program at once (SIGKILL), as a crash or a power cut would, and waits for it.
    void Kill();
    const std::string& Output() const { return _output; }

private:
    bool ReadSome(int timeoutMs);
    void End(int signal);

    pid_t _pid = 0;
    int _out = -1;
    int _status = -1;
    std::string _output;
};

} // namespace Testing
