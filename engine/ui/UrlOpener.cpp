/*
 * Hands a URL to a replaceable handler, which by default starts xdg-open as a separate process. A
 * true result means that the process started, not that the address was opened.
 */
#include "engine/ui/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program; it passes our environment on to the child.
extern char** environ;

namespace Engine {

UrlOpener::UrlOpener() : _handler([](const std::string& url) { SpawnSystemOpener(url); }) {}

UrlOpener& UrlOpener::Current() {
    return Runtime::Current().Service<UrlOpener>();
}

void UrlOpener::Open(const std::string& url) const {
    // An empty handler makes this do nothing.
    if (_handler) _handler(url);
}

void UrlOpener::SetHandler(Handler handler) {
    _handler = std::move(handler);
}

bool UrlOpener::SpawnSystemOpener(const std::string& url) {
    std::string program = "xdg-open";
    // argv needs writable char pointers, hence the copy of the const url.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Error("Could not start the system's URL opener");
        return false;
    }
    // Reaped in the background so that no zombie is left behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace Engine
