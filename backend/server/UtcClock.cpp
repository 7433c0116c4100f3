/*
 * Formats the system clock in UTC, floored to whole seconds so %S prints no fraction.
 */
#include "backend/server/UtcClock.h"

#include <chrono>

#include <fmt/chrono.h>

namespace Backend {

std::string UtcClock::Now() {
    auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", now);
}

} // namespace Backend
