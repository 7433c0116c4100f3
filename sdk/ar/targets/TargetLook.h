#pragma once
#include "sdk/ar/targets/TargetFeatures.h"

#include <algorithm>
#include <cstdint>
#include <opencv2/core/matx.hpp>

namespace Sdk::Ar {

// A target's small picture cut into cells, and how much a frame, warped by a sighting's homography onto
// that picture, looks like it: of the cells to compare that the frame shows (inside the frame and not flat
// there), the part whose pixels correlate with the picture's clearly better than with any rival target's
// same cell. Features can agree on a page that shares a layout with the one filmed; the photographs and
// text inside the layout cannot, and the layout itself, which every rival shows alike, counts for none.
// Rivals are only the targets loaded: a page printed from the same template but not among them can beat
// them all on the layout. So the cells where this target shows what few of the others show (its own
// content) must also look like the frame about as often as its layout cells do.
class TargetLook {
public:
    struct Resemblance {
        int compared = 0; // cells to compare that the frame shows
        int alike = 0;    // of those, the ones that correlate, and better than the rivals'
        // Of the compared cells, those of the target's own content and those of its layout, and of each
        // the ones that correlate closely.
        int own = 0, ownClose = 0, layout = 0, layoutClose = 0;

        double Part() const { return compared > 0 ? static_cast<double>(alike) / compared : 0; }
        // How often the target's own content looks like the frame, against how often its layout does
        // (1 where the content does as well or there is no layout): a page with the same layout and other
        // content scores low, a page partly hidden, blurred or seen steeply loses both alike. The content
        // is counted with one more cell that does not look like the frame: a few cells that happen to
        // correlate (smooth shades in two photographs) prove little.
        double OwnContentPart() const {
            const double content = own > 0 ? static_cast<double>(ownClose) / (own + 1) : 0;
            const double shared = layout > 0 ? static_cast<double>(layoutClose) / layout : 0;
            return content > 0 ? content / std::max(content, shared) : 0;
        }
    };

    static constexpr int Cell = 10;
    // The correlation above which a cell counts as alike, and by how much it must pass the rivals'.
    static constexpr float AlikeCorrelation = 0.5f, RivalMargin = 0.1f;
    // The closer correlation asked of the cells that tell own content from layout.
    static constexpr float CloseCorrelation = 0.6f;
    // A cell is layout where at least this part of the other targets correlate with it.
    static constexpr float LayoutPart = 0.25f;

    explicit TargetLook(const cv::Mat& look);

    // Marks which of this target's cells are layout, shown alike by enough of `looks` (itself skipped).
    void FindLayout(const std::vector<TargetLook>& looks);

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
    std::vector<bool> _layout;
    std::vector<std::int16_t> _pixels;
};

} // namespace Sdk::Ar
