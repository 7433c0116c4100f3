#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Random identifiers of 122 random bits (version 4), in the 36-character lower-case text form 8-4-4-4-12.
class Guid {
public:
    static std::string NewText();
    // Whether `text` has that form (any version).
    static bool IsText(std::string_view text);
};

} // namespace Engine
