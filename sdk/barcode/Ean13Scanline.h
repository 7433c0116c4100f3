#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sdk/barcode/BarEdges.h"

namespace Sdk::Barcode {

// Reads an EAN-13 code from the grey levels along one line across its bars. The bars' edges are the
// extremes of the slope, placed between pixels, so that a bar too thin or too soft to cross any one threshold
// still counts; each digit is matched on its own four widths, so that a code narrowing towards the edge of a
// bottle reads as well as a flat one.
class Ean13Scanline {
public:
    // Grey levels, one per pixel along the line, light high. The code, whose check digit matches, read
    // left to right or right to left; nothing when no run of edges is one.
    static std::optional<std::string> Read(const std::vector<float>& line);
    // The same from the line's edges, when they are wanted for more than the read.
    static std::optional<std::string> Read(const BarEdges& edges);
};

} // namespace Sdk::Barcode
