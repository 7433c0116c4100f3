#include "sdk/barcode/BarEdges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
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
    // The steepest slope within reach of each pixel. Inside the line, from the steepest over the 16 pixels
    // from each, found by doubling spans from 1 pixel, each step on many pixels at once: a window of
    // 2 * reach + 1 is two such spans. Near the line's ends, where windows are cut short, it is found
    // directly.
    constexpr int span = 16;
    static_assert(2 * SlopeReach + 1 > span && 2 * SlopeReach + 1 <= 2 * span);
    const auto count = static_cast<std::size_t>(n);
    std::vector<float> magnitude(count), spans(count), steepest(count);
    for (std::size_t i = 0; i < count; ++i) magnitude[i] = std::abs(slope[i]);
    spans = magnitude;
    for (std::size_t width = 1; width < span; width *= 2)
        for (std::size_t i = 0; i + width < count; ++i) spans[i] = std::max(spans[i], spans[i + width]);
    // A pixel is an edge's when its slope peaks, is steep enough and steep enough beside the steepest near
    // it: tested without branches first, as on noise most pixels are close calls.
    std::vector<std::uint8_t> peaks(count, 0);
    const int inFrom = std::max(2, SlopeReach), inTo = std::min(n - 2, n - SlopeReach);
    for (int i = 2; i + 2 < n; ++i) {
        if (i == inFrom && inFrom < inTo) i = inTo;
        const int low = i - SlopeReach, high = i + SlopeReach;
        steepest[std::size_t(i)] = *std::max_element(magnitude.begin() + std::max(0, low),
                                                     magnitude.begin() + std::min(n - 1, high) + 1);
    }
    for (int i = inFrom; i < inTo; ++i)
        steepest[std::size_t(i)] =
            std::max(spans[std::size_t(i - SlopeReach)], spans[std::size_t(i + SlopeReach + 1 - span)]);
    for (int i = 2; i + 2 < n; ++i) {
        const float s = slope[std::size_t(i)], a = slope[std::size_t(i - 1)], b = slope[std::size_t(i + 1)];
        const float size = magnitude[std::size_t(i)];
        // A rising slope peaks above both neighbours (ties to the left), a falling one below both.
        const int rising = (s > 0) & (s >= a) & (s > b), falling = (s <= 0) & (s <= a) & (s < b);
        peaks[std::size_t(i)] = std::uint8_t(
            (size >= MinSlope) & (size >= RelativeSlope * steepest[std::size_t(i)]) & (rising | falling));
    }
    // Of neighbouring extremes of one direction, the steepest is the edge: edges alternate.
    std::vector<std::pair<float, float>> kept; // position, slope
    for (int i = 2; i + 2 < n; ++i) {
        if (!peaks[std::size_t(i)]) continue;
        const float s = slope[std::size_t(i)], a = slope[std::size_t(i - 1)], b = slope[std::size_t(i + 1)];
        float curve = a - 2 * s + b, offset = curve != 0 ? 0.5f * (a - b) / curve : 0.f;
        const std::pair<float, float> e{float(i) + std::clamp(offset, -0.5f, 0.5f), s};
        if (!kept.empty() && (kept.back().second > 0) == (e.second > 0)) {
            if (std::abs(e.second) > std::abs(kept.back().second)) kept.back() = e;
            continue;
        }
        kept.push_back(e);
    }
    edges.at.reserve(kept.size());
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
