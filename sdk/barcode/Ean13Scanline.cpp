#include "sdk/barcode/Ean13Scanline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "sdk/barcode/Ean13.h"

namespace Sdk::Barcode {
namespace {

// A digit is read when its widths are this near (in modules, summed over its four runs) to one digit's.
constexpr float MaxDigitError = 1.8f;
// Light before and after the code, in modules of its nearest digit: the printed margin, narrowed on a curve.
constexpr float MinQuiet = 3.0f;
// Guard bars and spaces are one module; measured, within this factor of it.
constexpr float GuardLow = 0.35f, GuardHigh = 2.0f;

constexpr int Elements = 59; // 3 + 6 * 4 + 5 + 6 * 4 + 3

struct DigitRead {
    int digit = -1;
    bool g = false;
    float error = 1e9f;
};

// The digit whose widths are nearest to the four measured, in the sets given ("LG" or "R").
DigitRead ReadDigit(const float* widths, float bias, bool left) {
    float sum = widths[0] + widths[1] + widths[2] + widths[3];
    float module = sum / 7;
    std::array<float, 4> units;
    // Left digits start with a space, right ones with a bar; bars are measured `bias` modules wide.
    for (int k = 0; k < 4; ++k) {
        bool bar = (k % 2 == 1) == left;
        units[std::size_t(k)] = widths[k] / module + (bar ? -bias : bias);
    }
    DigitRead best;
    for (char set : left ? std::string_view("LG") : std::string_view("R"))
        for (int digit = 0; digit < 10; ++digit) {
            auto pattern = Ean13::Widths(digit, set);
            float error = 0;
            for (int k = 0; k < 4; ++k)
                error += std::abs(units[std::size_t(k)] - float(pattern[std::size_t(k)]));
            if (error < best.error) best = {digit, set == 'G', error};
        }
    return best;
}

std::optional<std::string> ReadAt(const BarEdges& edges, std::size_t s) {
    const auto& e = edges.at;
    auto width = [&](std::size_t k) { return e[s + k + 1] - e[s + k]; };
    // Most starts are not one: they have no margin before them (noise and clutter are dense with edges), or
    // their first bar, space and bar are no guard for the digit after them. Both are cheap to see.
    const float firstModule = (e[s + 7] - e[s + 3]) / 7;
    const float leftModule = (width(3) + width(4) + width(5) + width(6)) / 7;
    const float before = s > 0 ? e[s] - e[s - 1] : e[s] - edges.begin;
    if (before < MinQuiet * leftModule) return std::nullopt;
    for (std::size_t k = 0; k < 3; ++k)
        if (float u = width(k) / firstModule; u < GuardLow || u > GuardHigh) return std::nullopt;
    std::array<float, Elements> w;
    for (std::size_t k = 0; k < Elements; ++k) w[k] = width(k);
    auto moduleOf = [&](std::size_t first) {
        return (w[first] + w[first + 1] + w[first + 2] + w[first + 3]) / 7;
    };
    const float middleModule = (moduleOf(23) + moduleOf(32)) / 2, rightModule = moduleOf(52);
    // Guards: start (0..2), middle (27..31), end (56..58).
    float bars = 0, spaces = 0;
    int barCount = 0, spaceCount = 0;
    auto guard = [&](std::size_t k, float module, bool bar) {
        float u = w[k] / module;
        if (u < GuardLow || u > GuardHigh) return false;
        (bar ? bars : spaces) += u;
        ++(bar ? barCount : spaceCount);
        return true;
    };
    for (std::size_t k : {0u, 2u})
        if (!guard(k, leftModule, k != 1)) return std::nullopt;
    if (!guard(1, leftModule, false)) return std::nullopt;
    for (std::size_t k = 27; k <= 31; ++k)
        if (!guard(k, middleModule, k % 2 == 0)) return std::nullopt;
    for (std::size_t k = 56; k <= 58; ++k)
        if (!guard(k, rightModule, k % 2 == 0)) return std::nullopt;
    float after =
        s + Elements + 1 < e.size() ? e[s + Elements + 1] - e[s + Elements] : edges.end - e[s + Elements];
    if (after < MinQuiet * rightModule) return std::nullopt;
    const float bias = (bars / float(barCount) - spaces / float(spaceCount)) / 2;

    std::string digits(13, '0');
    int parity = 0;
    for (int d = 0; d < 12; ++d) {
        bool left = d < 6;
        std::size_t first = left ? 3 + 4 * std::size_t(d) : 32 + 4 * std::size_t(d - 6);
        auto read = ReadDigit(&w[first], bias, left);
        if (read.error > MaxDigitError) return std::nullopt;
        if (left) parity = (parity << 1) | (read.g ? 1 : 0);
        digits[std::size_t(d + 1)] = char('0' + read.digit);
    }
    int first = Ean13::FirstDigit(parity);
    if (first < 0) return std::nullopt;
    digits[0] = char('0' + first);
    if (!Ean13::IsValid(digits)) return std::nullopt;
    return digits;
}

std::optional<std::string> ReadEdges(const BarEdges& edges) {
    // A code starts at an edge from light to dark: every other edge from the first that falls.
    for (std::size_t s = edges.firstFalls ? 0 : 1; s + Elements < edges.at.size(); s += 2)
        if (auto code = ReadAt(edges, s)) return code;
    return std::nullopt;
}

} // namespace

std::optional<std::string> Ean13Scanline::Read(const std::vector<float>& line) {
    return Read(BarEdges::Find(line));
}

std::optional<std::string> Ean13Scanline::Read(const BarEdges& edges) {
    if (auto code = ReadEdges(edges)) return code;
    // Upside down: the same edges from the other end.
    return ReadEdges(edges.Reversed());
}

} // namespace Sdk::Barcode
