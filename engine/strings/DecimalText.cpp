/*
 * Splits a number into decimal digits held as text and does its arithmetic on those characters, so
 * rounding follows the digits a reader sees and not the binary value behind them. Shortest
 * produces the digits; the other methods need only the strings.
 */
#include "engine/strings/DecimalText.h"

#include <algorithm>
#include <charconv>

namespace Engine::Strings {

namespace {
template <class T> DecimalText FromFixed(T value) {
    // Fixed notation gets long at the extremes: the largest double has 309 integer digits.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    DecimalText out;
    if (!text.empty() && text.front() == '-') {
        out.negative = true;
        text.remove_prefix(1);
    }
    auto point = text.find('.');
    out.integer = std::string(text.substr(0, point));
    if (point != std::string_view::npos) out.fraction = std::string(text.substr(point + 1));
    while (!out.fraction.empty() && out.fraction.back() == '0') out.fraction.pop_back();
    // Negative zero loses its sign, so "-0" is never printed.
    if (out.IsZero()) out.negative = false;
    return out;
}
} // namespace

DecimalText DecimalText::Shortest(double value) { return FromFixed(value); }

DecimalText DecimalText::Shortest(float value) { return FromFixed(value); }

DecimalText DecimalText::Rounded(int decimals) const {
    DecimalText out = *this;
    auto keep = static_cast<std::size_t>(std::max(decimals, 0));
    if (out.fraction.size() > keep) {
        // The first dropped digit alone decides. The sign is stored apart, so rounding the digits
        // up means away from zero.
        bool up = out.fraction[keep] >= '5';
        out.fraction.resize(keep);
        for (std::string* part : {&out.fraction, &out.integer}) {
            // The carry runs from the last kept digit leftwards and on into the integer part. For
            // 9.996 with 2 decimals, "99" becomes "00", "9" becomes "0", and the carry still left
            // puts a "1" in front: "10.00".
            for (auto it = part->rbegin(); up && it != part->rend(); ++it) {
                if (*it == '9') {
                    *it = '0';
                } else {
                    ++*it;
                    up = false;
                }
            }
        }
        if (up) out.integer.insert(out.integer.begin(), '1');
    }
    out.fraction.append(keep - out.fraction.size(), '0');
    // Rounding can reach zero: -0.004 with 2 decimals gives "0.00" without a sign.
    if (out.IsZero()) out.negative = false;
    return out;
}

bool DecimalText::IsZero() const {
    auto zero = [](const std::string& digits) {
        return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    };
    return zero(integer) && zero(fraction);
}

int DecimalText::Exponent() const {
    if (integer != "0") return static_cast<int>(integer.size()) - 1;
    auto first = fraction.find_first_not_of('0');
    // Counts the zeros after the point: 0.05 has its first significant digit at index 1, which
    // gives -2.
    return first == std::string::npos ? 0 : -static_cast<int>(first) - 1;
}

} // namespace Engine::Strings
