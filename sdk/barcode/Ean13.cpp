#include "sdk/barcode/Ean13.h"

#include <algorithm>

namespace Sdk::Barcode {
namespace {

// The seven modules of each digit in the L set, dark first from the left (bit 6 is the leftmost module).
constexpr std::array<int, 10> LeftOdd = {0x0D, 0x19, 0x13, 0x3D, 0x23, 0x31, 0x2F, 0x3B, 0x37, 0x0B};
// Which of the six left digits use the G set, by the first digit (bit 5: the first of them).
constexpr std::array<int, 10> Parities = {0x00, 0x0B, 0x0D, 0x0E, 0x13, 0x19, 0x1C, 0x15, 0x16, 0x1A};

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// The R set is the L set inverted; the G set is the R set read backwards.
int Ean13::Pattern(int digit, char set) {
    if (digit < 0 || digit > 9) return 0;
    int left = LeftOdd[digit];
    int right = ~left & 0x7F;
    if (set == 'L') return left;
    if (set == 'R') return right;
    int reversed = 0;
    for (int bit = 0; bit < 7; ++bit)
        if (right & (1 << bit)) reversed |= 1 << (6 - bit);
    return reversed;
}

int Ean13::Parity(int firstDigit) {
    return firstDigit < 0 || firstDigit > 9 ? -1 : Parities[std::size_t(firstDigit)];
}

int Ean13::CheckDigit(std::string_view twelveDigits) {
    if (twelveDigits.size() != 12 || !AllDigits(twelveDigits)) return -1;
    int sum = 0;
    for (std::size_t i = 0; i < 12; ++i) sum += (twelveDigits[i] - '0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

bool Ean13::IsValid(std::string_view text) {
    return text.size() == 13 && AllDigits(text) && CheckDigit(text.substr(0, 12)) == text[12] - '0';
}

std::array<int, 4> Ean13::Widths(int digit, char set) {
    std::array<int, 4> widths{};
    if (digit < 0 || digit > 9) return widths;
    int bits = Pattern(digit, set);
    std::size_t run = 0;
    for (int bit = 6; bit >= 0; --bit) {
        if (bit < 6 && ((bits >> bit) & 1) != ((bits >> (bit + 1)) & 1)) ++run;
        ++widths[run];
    }
    return widths;
}

int Ean13::FirstDigit(int parity) {
    auto at = std::find(Parities.begin(), Parities.end(), parity);
    return at == Parities.end() ? -1 : int(at - Parities.begin());
}

Ean13::Modules Ean13::Encode(std::string_view code) {
    Modules modules{};
    if (!IsValid(code)) return modules;
    int at = 0;
    auto put = [&](int bits, int count) {
        for (int bit = count - 1; bit >= 0; --bit) modules[at++] = (bits >> bit) & 1;
    };
    put(0b101, 3);
    int parity = Parities[code[0] - '0'];
    for (int i = 1; i <= 6; ++i) put(Pattern(code[i] - '0', (parity >> (6 - i)) & 1 ? 'G' : 'L'), 7);
    put(0b01010, 5);
    for (int i = 7; i <= 12; ++i) put(Pattern(code[i] - '0', 'R'), 7);
    put(0b101, 3);
    return modules;
}

} // namespace Sdk::Barcode
