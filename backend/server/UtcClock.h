#pragma once
#include <string>

namespace Backend {

class UtcClock {
public:
    // The current time as "2026-12-23T02:40:00Z".
    static std::string Now();
};

} // namespace Backend
