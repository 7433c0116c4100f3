#pragma once
#include <array>
#include <string>
#include <string_view>

namespace Sdk::Barcode {

// The EAN-13 symbology: its check digit and its 95 modules (guards included, quiet zones not).
class Ean13 {
public:
    static constexpr int ModuleCount = 95;
    using Modules = std::array<bool, ModuleCount>; // true: a dark module

    // 13 ASCII digits whose last is the check digit of the first twelve.
    static bool IsValid(std::string_view text);
    // The check digit of twelve digits, or -1 when the text is not twelve digits.
    static int CheckDigit(std::string_view twelveDigits);
    // The bars of a valid code; all light when the code is not valid.
    static Modules Encode(std::string_view code);
    // The widths in modules of a digit's four runs from the left, in set 'L', 'G' or 'R' (the L and G sets
    // start with a space, the R set with a bar).
    static std::array<int, 4> Widths(int digit, char set);
    // A digit's seven modules in set 'L', 'G' or 'R', bit 6 the leftmost, set where dark.
    static int Pattern(int digit, char set);
    // Which of the six left digits use the G set (bit 5: the first of them) for a first digit; -1 for none.
    static int Parity(int firstDigit);
    // The first digit that the sets of the six left digits stand for (bit 5: the first of them, set for G),
    // or -1 when no digit uses them.
    static int FirstDigit(int parity);
};

} // namespace Sdk::Barcode
