#include "sdk/barcode/BarEdges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace Sdk::Barcode {
namespace {

// An edge counts when its slope is this share of the steepest slope near it (noise between bars is much
// flatter), and at least this many grey levels a pixel.
constexpr float RelativeSlope = 0.2f, MinSlope = 2.5f;
constexpr int SlopeReach = 12; // pixels each side

} // namespace

BarEdges BarEdges::Find(const std::vector<float>& line) {
    BarEdges edges;
    const int n = int(line.size());
    edges.end = float(n - 1);
    if (n < 8) return edges;
    std::vector<float> slope(std::size_t(n), 0.f);
    for (int i = 1; i + 1 < n; ++i)
        slope[std::size_t(i)] = (line[std::size_t(i + 1)] - line[std::size_t(i - 1)]) / 2;
    // The steepest slope within reach of each pixel: a running maximum, the window's candidates kept in
    // falling order.
    std::vector<float> steepest(std::size_t(n), 0.f);
    std::vector<int> window(static_cast<std::size_t>(n));
    std::size_t head = 0, tail = 0;
    for (int i = 0, k = 0; i < n; ++i) {
        for (; k < n && k <= i + SlopeReach; ++k) {
            while (tail > head &&
                   std::abs(slope[std::size_t(window[tail - 1])]) <= std::abs(slope[std::size_t(k)]))
                --tail;
            window[tail++] = k;
        }
        while (window[head] < i - SlopeReach) ++head;
        steepest[std::size_t(i)] = std::abs(slope[std::size_t(window[head])]);
    }
    std::vector<std::pair<float, float>> extremes; // position, slope
    for (int i = 2; i + 2 < n; ++i) {
        float s = slope[std::size_t(i)], a = slope[std::size_t(i - 1)], b = slope[std::size_t(i + 1)];
        float size = std::abs(s);
        if (size < MinSlope || size < RelativeSlope * steepest[std::size_t(i)]) continue;
        bool peak = s > 0 ? (s >= a && s > b) : (s <= a && s < b);
        if (!peak) continue;
        float curve = a - 2 * s + b, offset = curve != 0 ? 0.5f * (a - b) / curve : 0.f;
        extremes.push_back({float(i) + std::clamp(offset, -0.5f, 0.5f), s});
    }
    // Alternate: of neighbouring extremes of one direction, the steepest is the edge.
    std::vector<std::pair<float, float>> kept;
    for (const auto& e : extremes) {
        if (!kept.empty() && (kept.back().second > 0) == (e.second > 0)) {
            if (std::abs(e.second) > std::abs(kept.back().second)) kept.back() = e;
            continue;
        }
        kept.push_back(e);
    }
    for (const auto& e : kept) edges.at.push_back(e.first);
    edges.firstFalls = !kept.empty() && kept.front().second < 0;
    return edges;
}

BarEdges BarEdges::Reversed() const {
    BarEdges reversed;
    reversed.end = end;
    for (auto it = at.rbegin(); it != at.rend(); ++it) reversed.at.push_back(end - *it);
    bool lastFalls = at.size() % 2 == 1 ? firstFalls : !firstFalls;
    reversed.firstFalls = !lastFalls;
    return reversed;
}

} // namespace Sdk::Barcode
