#pragma once
#include <opencv2/core.hpp>

#include "backend/recognition/LabelDesign.h"

namespace Backend {

// Draws a wine's label, 3 wide for 5 high: a paper colour and an ink chosen by the EAN, a scatter of small
// marks, a border, three bands of mosaic, a motif (sun, castle, grapes, waves, star, mountains, tree or
// crest) drawn with the EAN's own proportions over a mosaic of its own, then the estate's name, the
// appellation and the vintage.
class LabelPicture {
public:
    static constexpr double Aspect = 5.0 / 3.0; // height over width

    // An RGB picture `width` pixels wide.
    static cv::Mat Draw(const LabelDesign& design, int width);
};

} // namespace Backend
