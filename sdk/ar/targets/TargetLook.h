#pragma once
#include "sdk/ar/targets/TargetFeatures.h"

#include <cstdint>
#include <opencv2/core/matx.hpp>

namespace Sdk::Ar {

// A target's small picture cut into cells, and how much a frame, warped by a sighting's homography onto
// that picture, looks like it: of the cells to compare that the frame shows (inside the frame and not flat
// there), the part whose pixels correlate with the picture's clearly better than with any rival target's
// same cell. Features can agree on a page that shares a layout with the one filmed; the photographs and
// text inside the layout cannot, and the layout itself, which every rival shows alike, counts for none.
class TargetLook {
public:
    struct Resemblance {
        int compared = 0; // cells to compare that the frame shows
        int alike = 0;    // of those, the ones that correlate, and better than the rivals'

        double Part() const { return compared > 0 ? static_cast<double>(alike) / compared : 0; }
    };

    static constexpr int Cell = 10;
    // The correlation above which a cell counts as alike, and by how much it must pass the rivals'.
    static constexpr float AlikeCorrelation = 0.5f, RivalMargin = 0.1f;

    explicit TargetLook(const cv::Mat& look);

    // `homography` takes the reference picture (features.width x features.height) into `gray`; rivals
    // other than this look are skipped.
    Resemblance Compare(const cv::Mat& gray, const cv::Matx33d& homography, const TargetFeatures& features,
                        const std::vector<TargetLook>& rivals) const;

private:
    cv::Mat _blurred;
    int _columns = 0, _rows = 0;
    // Per cell, row by row, whether it has texture, and its Cell x Cell pixels less their mean scaled to
    // a unit norm (zeros for a flat cell), in fixed point.
    std::vector<bool> _textured;
    std::vector<std::int16_t> _pixels;
};

} // namespace Sdk::Ar
