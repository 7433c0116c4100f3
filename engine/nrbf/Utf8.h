#pragma once
#include <cstddef>
#include <string_view>

namespace Engine::Nrbf {

class Utf8 {
public:
    // Index of the first byte that does not start a well-formed UTF-8 sequence (no overlong forms, no
    // surrogates, nothing above U+10FFFF), or npos when the whole text is well formed.
    static std::size_t FirstInvalid(std::string_view text);
};

} // namespace Engine::Nrbf
