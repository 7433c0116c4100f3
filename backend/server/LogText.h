#pragma once
#include <string>
#include <string_view>

namespace Backend {

// Text from a client made safe for a log line.
class LogText {
public:
    // Control characters and backslashes as \xNN, so that no request can end a line or forge another.
    static std::string Escape(std::string_view text);
};

} // namespace Backend
