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
// A cell's place in the arrays, padded with zeros to a multiple of 16 so that its dot products vectorise.
constexpr int CellStride = (CellPixels + 15) / 16 * 16;
// Cells are kept in 16-bit fixed point, One being a unit: the dot products of two cells then add up in
// 32-bit integers, which the compiler vectorises.
constexpr float One = 1 << 14;
constexpr float FromDot = 1 / (One * One);

// The pixels of the cell at (left, top) less their mean, scaled to a unit norm, into `out`; false (and
// `out` left as it was) when their deviation is under `flat`.
bool Normalise(const cv::Mat& picture, int left, int top, double flat, std::int16_t* out) {
    int sum = 0, squares = 0;
    for (int y = top; y < top + TargetLook::Cell; ++y) {
        const std::uint8_t* row = picture.ptr(y) + left;
        for (int x = 0; x < TargetLook::Cell; ++x) sum += row[x], squares += row[x] * row[x];
    }
    const double mean = static_cast<double>(sum) / CellPixels;
    const double variance = static_cast<double>(squares) / CellPixels - mean * mean;
    if (variance < flat * flat) return false;
    const auto scale = static_cast<float>(One / std::sqrt(variance * CellPixels));
    const auto offset = static_cast<float>(mean);
    for (int y = top; y < top + TargetLook::Cell; ++y) {
        const std::uint8_t* row = picture.ptr(y) + left;
        for (int x = 0; x < TargetLook::Cell; ++x)
            *out++ = static_cast<std::int16_t>(std::lround((static_cast<float>(row[x]) - offset) * scale));
    }
    return true;
}

float Dot(const std::int16_t* a, const std::int16_t* b) {
    std::int32_t sum = 0;
    for (int i = 0; i < CellStride; ++i) sum += a[i] * b[i];
    return static_cast<float>(sum) * FromDot;
}

} // namespace

TargetLook::TargetLook(const cv::Mat& look) {
    if (look.empty()) return;
    cv::GaussianBlur(look, _blurred, {0, 0}, Blur);
    _columns = look.cols / Cell, _rows = look.rows / Cell;
    const auto cells = static_cast<std::size_t>(_columns * _rows);
    _pixels.assign(cells * CellStride, 0);
    _textured.assign(cells, false);
    for (int row = 0; row < _rows; ++row)
        for (int column = 0; column < _columns; ++column) {
            const auto index = static_cast<std::size_t>(row * _columns + column);
            _textured[index] =
                Normalise(_blurred, column * Cell, row * Cell, FlatPicture, &_pixels[index * CellStride]);
        }
}

void TargetLook::FindLayout(const std::vector<TargetLook>& looks) {
    std::vector<int> alike(_textured.size(), 0);
    int others = 0;
    for (const TargetLook& other : looks) {
        if (&other == this) continue;
        ++others;
        for (int row = 0; row < std::min(_rows, other._rows); ++row)
            for (int column = 0; column < std::min(_columns, other._columns); ++column) {
                const auto mine = static_cast<std::size_t>(row * _columns + column),
                           theirs = static_cast<std::size_t>(row * other._columns + column);
                alike[mine] +=
                    _textured[mine] && other._textured[theirs] &&
                    Dot(&_pixels[mine * CellStride], &other._pixels[theirs * CellStride]) > AlikeCorrelation;
            }
    }
    _layout.assign(_textured.size(), false);
    for (std::size_t i = 0; i < alike.size(); ++i)
        _layout[i] = others > 0 && static_cast<float>(alike[i]) >= LayoutPart * static_cast<float>(others);
}

TargetLook::Resemblance TargetLook::Compare(const cv::Mat& gray, const cv::Matx33d& homography,
                                            const TargetFeatures& features,
                                            const std::vector<TargetLook>& rivals) const {
    Resemblance out;
    if (_textured.empty() || gray.empty() || features.width <= 0) return out;
    // From the small picture to the reference picture, then into the frame.
    const double toReference = static_cast<double>(features.width) / _blurred.cols;
    const cv::Matx33d toFrame = homography * cv::Matx33d(toReference, 0, 0, 0, toReference, 0, 0, 0, 1);
    auto at = [&toFrame](double x, double y) {
        const cv::Vec3d p = toFrame * cv::Vec3d(x, y, 1);
        return cv::Point2f(static_cast<float>(p[0] / p[2]), static_cast<float>(p[1] / p[2]));
    };
    // A cell is compared only where all its corners fall inside the frame (the homography keeps it
    // convex).
    auto inFrame = [&](int x, int y) {
        const cv::Point2f p = at(x, y);
        return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(gray.cols - 1) &&
               p.y <= static_cast<float>(gray.rows - 1);
    };
    std::vector<bool> inside(static_cast<std::size_t>(_columns * _rows));
    for (int row = 0; row < _rows; ++row)
        for (int column = 0; column < _columns; ++column)
            inside[static_cast<std::size_t>(row * _columns + column)] =
                inFrame(column * Cell, row * Cell) && inFrame((column + 1) * Cell, row * Cell) &&
                inFrame(column * Cell, (row + 1) * Cell) && inFrame((column + 1) * Cell, (row + 1) * Cell);
    // Only the part of the frame the target covers is warped, halved first where the target is seen larger
    // than its small picture, so that warping samples the frame rather than skipping pixels.
    const std::vector<cv::Point2f> outline{at(0, 0), at(_blurred.cols, 0), at(_blurred.cols, _blurred.rows),
                                           at(0, _blurred.rows)};
    const cv::Rect covered = cv::boundingRect(outline) & cv::Rect(0, 0, gray.cols, gray.rows);
    if (covered.width < Cell || covered.height < Cell) return out;
    cv::Mat frame = gray(covered);
    cv::Matx33d h = cv::Matx33d(1, 0, -covered.x, 0, 1, -covered.y, 0, 0, 1) * toFrame;
    const cv::Point2f centre = at(_blurred.cols / 2, _blurred.rows / 2);
    double scale = std::sqrt(std::abs(static_cast<double>(
                       (at(_blurred.cols / 2 + Cell, _blurred.rows / 2) - centre)
                           .cross(at(_blurred.cols / 2, _blurred.rows / 2 + Cell) - centre)))) /
                   Cell;
    while (scale > 2 && frame.cols > 32 && frame.rows > 32) {
        cv::pyrDown(frame, frame);
        h = cv::Matx33d(0.5, 0, 0, 0, 0.5, 0, 0, 0, 1) * h;
        scale /= 2;
    }
    cv::Mat warped;
    cv::warpPerspective(frame, warped, h, _blurred.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    cv::GaussianBlur(warped, warped, {0, 0}, Blur);
    // Per rival, the cells where the frame is alike this look and clearly more alike than the rival's.
    std::vector<int> wins(rivals.size(), 0);
    alignas(32) std::int16_t seen[CellStride] = {};
    for (int row = 0; row < _rows; ++row)
        for (int column = 0; column < _columns; ++column) {
            const auto index = static_cast<std::size_t>(row * _columns + column);
            if (!_textured[index]) continue;
            if (!inside[index]) continue;
            if (!Normalise(warped, column * Cell, row * Cell, FlatFrame, seen)) continue;
            ++out.compared;
            const float own = Dot(&_pixels[index * CellStride], seen);
            const bool close = own > CloseCorrelation;
            if (!_layout.empty() && _layout[index])
                ++out.layout, out.layoutClose += close;
            else
                ++out.own, out.ownClose += close;
            if (own <= AlikeCorrelation) continue;
            ++out.alike;
            for (std::size_t r = 0; r < rivals.size(); ++r) {
                const TargetLook& other = rivals[r];
                // A flat cell is all zeros: no likeness.
                const float rival =
                    row < other._rows && column < other._columns
                        ? Dot(&other._pixels[static_cast<std::size_t>(row * other._columns + column) *
                                             CellStride],
                              seen)
                        : 0;
                wins[r] += own > rival + RivalMargin;
            }
        }
    for (std::size_t r = 0; r < rivals.size(); ++r)
        if (&rivals[r] != this) out.alike = std::min(out.alike, wins[r]);
    return out;
}

} // namespace Sdk::Ar
