#pragma once
#include <vector>

namespace Sdk::Barcode {

// The edges of the bars along one line of grey levels (light high). An edge is an extreme of the slope,
// placed between pixels, so that a bar too thin or too soft to cross any one threshold still counts.
struct BarEdges {
    std::vector<float> at;    // sub-pixel positions, alternating in direction
    bool firstFalls = false;  // whether the first edge goes from light to dark
    float begin = 0, end = 0; // the line's ends

    static BarEdges Find(const std::vector<float>& line);
    // The same edges seen from the line's other end.
    BarEdges Reversed() const;
};

} // namespace Sdk::Barcode
