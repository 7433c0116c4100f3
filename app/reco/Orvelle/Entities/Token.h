#pragma once
#include <string>
#include <string_view>

namespace Orvelle::Entities {

// The login answer of the recommendation service.
struct Token {
    std::string token;

    operator const std::string&() const { return token; }
    // The token of a login answer; empty when the answer is not JSON or has no token text.
    static Token Parse(std::string_view json);
};

} // namespace Orvelle::Entities
