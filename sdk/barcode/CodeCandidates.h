#pragma once
#include <array>
#include <vector>

#include "sdk/barcode/BarEdges.h"

namespace Sdk::Barcode {

// Where a frame may show a code, from the edges along its scan lines: a start like a code's (a margin, a bar,
// a space and a bar of about one module each, then a digit's seven modules), from either end, at about the
// same place and with the same edges on line after line. Print, noise and clutter have such starts here and
// there, a letter's on two or three lines; a code has them all down its bars. The costly readers run on those
// lines only, so that a frame without a code is given up quickly. Each test is looser than the readers' own,
// so that no line a reader could read is left out.
class CodeCandidates {
public:
    // Lines `step` pixels apart, line i at i * step.
    explicit CodeCandidates(int step) : _step(step) {}

    // The edges of line `index`, lines added in any order.
    void Add(int index, const BarEdges& edges);

    // The lines within `reach` lines of a start seen down enough lines, in increasing order from line 0 (some
    // may be past the last line added).
    std::vector<int> Lines(int reach) const;

private:
    struct Start {
        int line;
        float x, module;
        bool fromEnd;                 // seen from the line's far end
        std::array<float, 7> offsets; // of the guard's and the first digit's edges after the first
    };
    int _step;
    std::vector<Start> _starts;
};

} // namespace Sdk::Barcode
