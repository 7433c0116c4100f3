#pragma once
#include <chrono>
#include <cstddef>

namespace Backend {

// What one client may cost the server. A request is refused (413, 431) as soon as it is known to pass a
// size limit, without reading the rest; a connection is closed when its time runs out.
struct ServerLimits {
    std::size_t maxBodyBytes = 64u << 20;   // content bundles are the largest uploads
    std::size_t maxHeaderBytes = 64u << 10; // request line, headers and trailers together
    std::size_t maxHeaderCount = 100;
    // From a request's first byte to its last, headers and body together.
    std::chrono::milliseconds requestTime{20000};
    // A kept-alive connection waiting for its next request (or a new one for its first).
    std::chrono::milliseconds idleTime{5000};
    // Sending an answer to a client that stopped reading it.
    std::chrono::milliseconds writeTime{5000};
    // Open sockets, slow and idle ones included; past it new connections are closed at once.
    int maxConnections = 768;
    // Threads that run routes; sockets are watched by one event loop, not held by these.
    int workers = 16;
};

} // namespace Backend
