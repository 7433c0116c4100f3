#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Backend {

// The form in which searched texts are stored and compared: lower case, accents removed ("Château" ->
// "chateau").
class TextFold {
public:
    static std::string Fold(std::string_view text);
    // The folded words of a text: runs of letters and digits, everything else separates.
    static std::vector<std::string> Words(std::string_view text);
};

} // namespace Backend
