#include "sdk/ar/targets/TargetLook.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace Sdk::Ar {

namespace {

// Standard deviations (of 255) under which a cell is flat: in the picture, nothing to compare; in the
// frame, something plain in front of the target.
constexpr double FlatPicture = 8, FlatFrame = 3;
// Both pictures are blurred a little: a homography a pixel off must not undo a cell's likeness.
constexpr double Blur = 1.0;

constexpr int CellPixels = TargetLook::Cell * TargetLook::Cell;

// The pixels of the cell at (left, top) less their mean, scaled to a unit norm, into `out`; false (and
// `out` left as it was) when their deviation is under `flat`.
bool Normalise(const cv::Mat& picture, int left, int top, double flat, float* out) {
    int sum = 0, squares = 0;
    for (int y = top; y < top + TargetLook::Cell; ++y) {
        const std::uint8_t* row = picture.ptr(y) + left;
        for (int x = 0; x < TargetLook::Cell; ++x) sum += row[x], squares += row[x] * row[x];
    }
    const double mean = static_cast<double>(sum) / CellPixels;
    const double variance = static_cast<double>(squares) / CellPixels - mean * mean;
    if (variance < flat * flat) return false;
    const auto scale = static_cast<float>(1 / std::sqrt(variance * CellPixels));
    const auto offset = static_cast<float>(mean);
    for (int y = top; y < top + TargetLook::Cell; ++y) {
        const std::uint8_t* row = picture.ptr(y) + left;
        for (int x = 0; x < TargetLook::Cell; ++x) *out++ = (static_cast<float>(row[x]) - offset) * scale;
    }
    return true;
}

float Dot(const float* a, const float* b) {
    float sum = 0;
    for (int i = 0; i < CellPixels; ++i) sum += a[i] * b[i];
    return sum;
}

} // namespace

TargetLook::TargetLook(const cv::Mat& look) {
    if (look.empty()) return;
    cv::GaussianBlur(look, _blurred, {0, 0}, Blur);
    _columns = look.cols / Cell, _rows = look.rows / Cell;
    const auto cells = static_cast<std::size_t>(_columns * _rows);
    _pixels.assign(cells * CellPixels, 0);
    _textured.assign(cells, false);
    for (int row = 0; row < _rows; ++row)
        for (int column = 0; column < _columns; ++column) {
            const auto index = static_cast<std::size_t>(row * _columns + column);
            _textured[index] =
                Normalise(_blurred, column * Cell, row * Cell, FlatPicture, &_pixels[index * CellPixels]);
        }
}

TargetLook::Resemblance TargetLook::Compare(const cv::Mat& gray, const cv::Matx33d& homography,
                                            const TargetFeatures& features,
                                            const std::vector<TargetLook>& rivals) const {
    Resemblance out;
    if (_textured.empty() || gray.empty() || features.width <= 0) return out;
    // From the small picture to the reference picture, then into the frame.
    const double toReference = static_cast<double>(features.width) / _blurred.cols;
    cv::Matx33d h = homography * cv::Matx33d(toReference, 0, 0, 0, toReference, 0, 0, 0, 1);
    // A frame where the target is seen larger than its small picture is halved first, so that warping
    // samples it rather than skipping pixels.
    auto at = [&h](double x, double y) {
        const cv::Vec3d p = h * cv::Vec3d(x, y, 1);
        return cv::Point2d(p[0] / p[2], p[1] / p[2]);
    };
    const cv::Point2d centre = at(_blurred.cols / 2.0, _blurred.rows / 2.0);
    double scale = std::sqrt(std::abs((at(_blurred.cols / 2.0 + 1, _blurred.rows / 2.0) - centre)
                                         .cross(at(_blurred.cols / 2.0, _blurred.rows / 2.0 + 1) - centre)));
    cv::Mat frame = gray;
    while (scale > 2 && frame.cols > 32 && frame.rows > 32) {
        cv::pyrDown(frame, frame);
        h = cv::Matx33d(0.5, 0, 0, 0, 0.5, 0, 0, 0, 1) * h;
        scale /= 2;
    }
    cv::Mat warped, inside;
    cv::warpPerspective(frame, warped, h, _blurred.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_CONSTANT, cv::Scalar(0));
    cv::warpPerspective(cv::Mat(frame.size(), CV_8U, cv::Scalar(255)), inside, h, _blurred.size(),
                        cv::INTER_NEAREST | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar(0));
    cv::GaussianBlur(warped, warped, {0, 0}, Blur);
    // Per rival, the cells where the frame is alike this look and clearly more alike than the rival's.
    std::vector<int> wins(rivals.size(), 0);
    float seen[CellPixels] = {};
    for (int row = 0; row < _rows; ++row)
        for (int column = 0; column < _columns; ++column) {
            const auto index = static_cast<std::size_t>(row * _columns + column);
            if (!_textured[index]) continue;
            if (cv::countNonZero(inside({column * Cell, row * Cell, Cell, Cell})) < CellPixels) continue;
            if (!Normalise(warped, column * Cell, row * Cell, FlatFrame, seen)) continue;
            ++out.compared;
            const float own = Dot(&_pixels[index * CellPixels], seen);
            if (own <= AlikeCorrelation) continue;
            ++out.alike;
            for (std::size_t r = 0; r < rivals.size(); ++r) {
                const TargetLook& other = rivals[r];
                float rival = -1;
                if (row < other._rows && column < other._columns) {
                    const auto theirs = static_cast<std::size_t>(row * other._columns + column);
                    if (other._textured[theirs]) rival = Dot(&other._pixels[theirs * CellPixels], seen);
                }
                wins[r] += own > rival + RivalMargin;
            }
        }
    for (std::size_t r = 0; r < rivals.size(); ++r)
        if (&rivals[r] != this) out.alike = std::min(out.alike, wins[r]);
    return out;
}

} // namespace Sdk::Ar
