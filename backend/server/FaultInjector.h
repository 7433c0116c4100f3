#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Backend {

// Faults that tests ask for, per route prefix. Only a server started with --test-faults has one.
class FaultInjector {
public:
    struct Fault {
        std::string route; // a path prefix, "/api/wines"
        int delayMs = 0;
        int status = 0;        // answer this status instead of the route's
        bool reset = false;    // close the connection before any body byte
        bool truncate = false; // send half of the route's body, then close
        int times = -1;        // how many requests it hits; -1 for all
    };

    void Add(Fault fault);
    void Clear();
    // The fault for this path, counted as used; the most recently added one wins.
    std::optional<Fault> Take(const std::string& path);

private:
    std::mutex _mutex;
    std::vector<Fault> _faults;
};

} // namespace Backend
