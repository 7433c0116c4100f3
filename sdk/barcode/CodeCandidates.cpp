#include "sdk/barcode/CodeCandidates.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Sdk::Barcode {
namespace {

// A start: light for this many modules before it (the readers ask for 3 or more), a bar, space and bar each
// within these factors of a module, and modules no narrower than the readers can measure. A module is a
// seventh of the first digit's four runs.
constexpr float QuietModules = 2.5f, GuardLow = 0.3f, GuardHigh = 2.2f, MinModule = 0.8f;
// From one line to the next, a start moves by this many pixels, plus this share of the lines' distance (the
// bars lean when the frame is turned), and keeps its module within this factor. A line may miss it (noise,
// a scratch) if the next one has it.
constexpr float MoveBase = 1.5f, MoveSlope = 0.3f, ModuleChange = 1.5f;
// The start's next edges keep their places after its first within this many pixels and modules: the bars
// are straight, so the whole start moves as one.
constexpr float OffsetPixels = 0.8f, OffsetModules = 0.35f;
constexpr int MaxSkip = 2;
// A code's bars are tall: the start is seen from one line to at least this many lines further (16 pixels
// for lines 4 apart). Print's letters are shorter.
constexpr int MinLines = 4;

} // namespace

void CodeCandidates::Add(int index, const BarEdges& edges) {
    const std::size_t first = _starts.size(), count = edges.at.size();
    for (const bool fromEnd : {false, true}) {
        // Edge k as seen from the end read from: from the far end, the edges in turn from the last, mirrored.
        const auto e = [&](std::size_t k) {
            return fromEnd ? edges.end - edges.at[count - 1 - k] : edges.at[k];
        };
        const bool firstFalls = fromEnd ? (count % 2 == 1) != edges.firstFalls : edges.firstFalls;
        for (std::size_t s = firstFalls ? 0 : 1; s + 7 < count; s += 2) {
            const float module = (e(s + 7) - e(s + 3)) / 7;
            if (module < MinModule) continue;
            const float before = s > 0 ? e(s) - e(s - 1) : e(s) - edges.begin;
            if (before < QuietModules * module) continue;
            bool guard = true;
            for (std::size_t k = 0; k < 3 && guard; ++k) {
                const float u = (e(s + k + 1) - e(s + k)) / module;
                guard = u >= GuardLow && u <= GuardHigh;
            }
            if (!guard) continue;
            Start start{index, fromEnd ? edges.end - e(s) : e(s), module, fromEnd, {}};
            for (std::size_t k = 0; k < 7; ++k) start.offsets[k] = e(s + k + 1) - e(s);
            _starts.push_back(start);
        }
    }
    // Each line's starts in order along it, for the look-ups from the next lines.
    std::sort(_starts.begin() + std::ptrdiff_t(first), _starts.end(),
              [](const Start& a, const Start& b) { return a.x < b.x; });
}

std::vector<int> CodeCandidates::Lines(int reach) const {
    std::vector<Start> starts = _starts;
    std::stable_sort(starts.begin(), starts.end(),
                     [](const Start& a, const Start& b) { return a.line < b.line; });
    // Where each line's starts begin in `starts`.
    const int lines = starts.empty() ? 0 : starts.back().line + 1;
    std::vector<std::size_t> begins(std::size_t(lines) + 1, starts.size());
    for (std::size_t j = starts.size(); j-- > 0;) begins[std::size_t(starts[j].line)] = j;
    for (int line = lines; line-- > 0;)
        begins[std::size_t(line)] = std::min(begins[std::size_t(line)], begins[std::size_t(line) + 1]);
    // The first line of the longest chain of starts ending at each start, from line to line.
    std::vector<int> first(starts.size());
    std::vector<int> marked;
    for (std::size_t j = 0; j < starts.size(); ++j) {
        const Start& here = starts[j];
        first[j] = here.line;
        for (int back = 1; back <= MaxSkip && here.line - back >= 0; ++back) {
            const float move = MoveBase + MoveSlope * float(back * _step);
            const auto begin = starts.begin() + std::ptrdiff_t(begins[std::size_t(here.line - back)]),
                       end = starts.begin() + std::ptrdiff_t(begins[std::size_t(here.line - back + 1)]);
            auto i =
                std::lower_bound(begin, end, here.x - move, [](const Start& s, float x) { return s.x < x; });
            for (; i != end && i->x <= here.x + move; ++i) {
                const Start& there = *i;
                if (there.fromEnd != here.fromEnd || here.module > there.module * ModuleChange ||
                    there.module > here.module * ModuleChange)
                    continue;
                const float offsetLimit = OffsetPixels + OffsetModules * std::min(here.module, there.module);
                bool same = true;
                for (std::size_t k = 0; k < 7 && same; ++k)
                    same = std::abs(here.offsets[k] - there.offsets[k]) <= offsetLimit;
                if (same) first[j] = std::min(first[j], first[std::size_t(i - starts.begin())]);
            }
        }
        if (here.line - first[j] >= MinLines)
            for (int line = std::max(0, first[j] - reach); line <= here.line + reach; ++line)
                marked.push_back(line);
    }
    std::sort(marked.begin(), marked.end());
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    return marked;
}

} // namespace Sdk::Barcode
