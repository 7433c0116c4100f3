/*
 * Draws backwards: each frame pixel sends a ray into the picture's own frame, Hit finds where it
 * meets the flat or cylindrical surface, and cv::remap samples the picture there over the
 * backdrop. Corners goes the other way and projects surface points into the frame. Both rest on
 * the same Rotation and Translation, so a change of convention must reach both. One random
 * generator serves Backdrop first and Spoil after it, so the order of the draws decides what a
 * seed gives.
 */
#include "sdk/ar/camera/VirtualRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace Sdk::Ar {

namespace {

constexpr double Radians = std::numbers::pi / 180;
const cv::Scalar Occluder(176, 142, 120); // a hand, or a sleeve, in front of the picture

// The point of the picture's surface a ray meets, in the picture's frame; false when it misses.
bool Hit(const cv::Vec3d& origin, const cv::Vec3d& ray, double radius, cv::Point2d& onPicture) {
    if (radius <= 0) {
        // A ray parallel to the picture's plane never meets it, and the division below would blow
        // up.
        if (std::abs(ray[2]) < 1e-12) return false;
        const double s = -origin[2] / ray[2];
        if (s <= 0) return false;
        onPicture = {origin[0] + s * ray[0], origin[1] + s * ray[1]};
        return true;
    }
    // The cylinder's axis runs along y, `radius` behind the label's centre.
    const double oz = origin[2] - radius;
    // Coefficients of the quadratic in s for x² + (z - radius)² = radius²; y drops out because the
    // axis runs along it.
    const double a = ray[0] * ray[0] + ray[2] * ray[2];
    const double b = 2 * (origin[0] * ray[0] + oz * ray[2]);
    const double c = origin[0] * origin[0] + oz * oz - radius * radius;
    const double disc = b * b - 4 * a * c;
    // A tiny `a` means a ray along the axis, a negative discriminant one that passes beside the
    // cylinder.
    if (a < 1e-12 || disc < 0) return false;
    // The smaller root is the first crossing, which for a lens outside the cylinder is the side
    // facing it.
    const double s = (-b - std::sqrt(disc)) / (2 * a);
    if (s <= 0) return false;
    const double x = origin[0] + s * ray[0], z = origin[2] + s * ray[2];
    // Unrolls the label: x becomes arc length from its centre line. With radius 0.04, the point x
    // = 0.04, z = 0.04 is a quarter turn round, about 0.063 along the label.
    onPicture = {radius * std::atan2(x, radius - z), origin[1] + s * ray[1]};
    return true;
}

cv::Point2d Project(const CameraIntrinsics& lens, const cv::Vec3d& p) {
    return {lens.fx * p[0] / p[2] + lens.cx, lens.fy * p[1] / p[2] + lens.cy};
}

cv::Mat Backdrop(const VirtualSurroundings& surroundings, cv::Size size, cv::RNG& rng) {
    cv::Mat frame(size, CV_8UC3, cv::Scalar(92, 90, 86));
    if (!surroundings.background.empty()) {
        const cv::Mat& photo = surroundings.background;
        // The larger ratio makes the photograph cover the frame: 1000x500 for a 640x480 frame
        // scales by 0.96 to 960x480, and the crop takes 160 columns off each side.
        const double scale = std::max(static_cast<double>(size.width) / photo.cols,
                                      static_cast<double>(size.height) / photo.rows);
        cv::Mat covered;
        cv::resize(photo, covered, cv::Size(), scale, scale, cv::INTER_AREA);
        const cv::Rect crop((covered.cols - size.width) / 2, (covered.rows - size.height) / 2, size.width,
                            size.height);
        covered(crop).copyTo(frame);
    }
    for (const cv::Mat& item : surroundings.clutter) {
        if (item.empty()) continue;
        const double scale = size.width / 3.0 / item.cols;
        cv::Mat patch;
        cv::resize(item, patch, cv::Size(), scale, scale, cv::INTER_AREA);
        // A tall item is cut to the frame's height, so that it fits and the range for y below is
        // never empty.
        patch = patch(cv::Rect(0, 0, std::min(patch.cols, size.width), std::min(patch.rows, size.height)));
        // The upper bound of uniform is exclusive; the + 1 lets a patch touch the far edge.
        const int x = rng.uniform(0, size.width - patch.cols + 1),
                  y = rng.uniform(0, size.height - patch.rows + 1);
        patch.copyTo(frame(cv::Rect(x, y, patch.cols, patch.rows)));
    }
    return frame;
}

// The order matters: noise comes after the blur and so stays sharp, and the JPEG step codes the
// noise along with the picture.
void Spoil(cv::Mat& frame, const VirtualShot& shot, cv::RNG& rng) {
    if (shot.blur >= 1.5) {
        // The length is made odd so that the kernel has a centre pixel: 4 becomes 5. Below 1.5 it
        // would round to a single pixel and change nothing.
        const int length = static_cast<int>(std::lround(shot.blur)) | 1;
        cv::Mat kernel = cv::Mat::zeros(length, length, CV_32F);
        const double c = (length - 1) / 2.0, dx = std::cos(shot.blurAngle * Radians),
                     dy = std::sin(shot.blurAngle * Radians);
        cv::line(kernel, cv::Point2d(c - dx * c, c - dy * c), cv::Point2d(c + dx * c, c + dy * c),
                 cv::Scalar(1));
        // Weights that sum to 1 keep the frame's brightness.
        kernel /= cv::sum(kernel)[0];
        cv::filter2D(frame, frame, -1, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    }
    if (shot.light != 1 || shot.lightSlope != 0) {
        cv::Mat lit;
        // In floating point the gain and the ramp may leave 0 to 255 in between; only the last
        // conversion clamps.
        frame.convertTo(lit, CV_32FC3, shot.light);
        if (shot.lightSlope != 0) {
            cv::Mat ramp(1, frame.cols, CV_32FC3);
            for (int x = 0; x < frame.cols; ++x) {
                // A slope of 0.4 runs from -51 at the left edge to nearly +51 at the right,
                // leaving the middle unchanged.
                const float v =
                    static_cast<float>(shot.lightSlope * 255 * (static_cast<double>(x) / frame.cols - 0.5));
                ramp.at<cv::Vec3f>(0, x) = {v, v, v};
            }
            lit += cv::repeat(ramp, frame.rows, 1);
        }
        lit.convertTo(frame, CV_8UC3);
    }
    if (shot.noise > 0) {
        // Signed 16-bit values hold negative noise and sums beyond 255 until the conversion back
        // clamps them.
        cv::Mat noise(frame.size(), CV_16SC3);
        rng.fill(noise, cv::RNG::NORMAL, 0, shot.noise);
        cv::Mat sum;
        frame.convertTo(sum, CV_16SC3);
        sum += noise;
        sum.convertTo(frame, CV_8UC3);
    }
    if (shot.jpegQuality > 0) {
        cv::Mat bgr;
        // OpenCV's codecs work in BGR order, while the frame is RGB.
        cv::cvtColor(frame, bgr, cv::COLOR_RGB2BGR);
        std::vector<std::uint8_t> coded;
        cv::imencode(".jpg", bgr, coded, {cv::IMWRITE_JPEG_QUALITY, std::clamp(shot.jpegQuality, 1, 100)});
        cv::cvtColor(cv::imdecode(coded, cv::IMREAD_COLOR), frame, cv::COLOR_BGR2RGB);
    }
}

} // namespace

// Tilt is applied first, then pan, then turn, as the rightmost matrix acts first. Tilt is negated
// because y points down: the top edge, at negative y, then gets a positive z. The result is a pure
// rotation, so Render can invert it by transposing.
cv::Matx33d VirtualRenderer::Rotation(const VirtualShot& shot) {
    const double t = -shot.tilt * Radians, p = shot.pan * Radians, r = shot.turn * Radians;
    const cv::Matx33d tilt(1, 0, 0, 0, std::cos(t), -std::sin(t), 0, std::sin(t), std::cos(t));
    const cv::Matx33d pan(std::cos(p), 0, std::sin(p), 0, 1, 0, -std::sin(p), 0, std::cos(p));
    const cv::Matx33d turn(std::cos(r), -std::sin(r), 0, std::sin(r), std::cos(r), 0, 0, 0, 1);
    return turn * pan * tilt;
}

std::array<cv::Point2d, 4> VirtualRenderer::Corners(const VirtualPicture& picture, const VirtualShot& shot,
                                                    const CameraIntrinsics& lens) {
    const double halfW = picture.width / 2;
    // A picture without pixels has no aspect ratio and counts as square.
    const double halfH = picture.rgb.empty() ? halfW : halfW * picture.rgb.rows / picture.rgb.cols;
    const cv::Matx33d rotation = Rotation(shot);
    const cv::Vec3d translation = Translation(shot);
    std::array<cv::Point2d, 4> out;
    const double xs[4] = {-1, 1, 1, -1}, ys[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        cv::Vec3d p(xs[i] * halfW, ys[i] * halfH, 0);
        if (picture.curvature > 0) {
            // The inverse of Hit's unrolling: the flat x is an arc length, turned into an angle
            // and bent away from the camera.
            const double angle = p[0] / picture.curvature;
            p = {picture.curvature * std::sin(angle), p[1], picture.curvature * (1 - std::cos(angle))};
        }
        out[i] = Project(lens, rotation * p + translation);
    }
    return out;
}

cv::Mat VirtualRenderer::Render(const VirtualPicture& picture, const VirtualShot& shot,
                                const CameraIntrinsics& lens, const VirtualSurroundings& surroundings,
                                std::uint64_t seed) {
    // The + 1 gives seed 0 a nonzero state.
    cv::RNG rng(seed * 0x9E3779B97F4A7C15ull + 1);
    cv::Mat frame = Backdrop(surroundings, {lens.width, lens.height}, rng);
    // With nothing to place, the frame is the backdrop alone, still spoiled like any other.
    if (picture.rgb.empty() || picture.width <= 0 || shot.distance <= 0) {
        Spoil(frame, shot, rng);
        return frame;
    }
    // A cv::Mat copy shares its pixels, so without the clone the occluder would be painted into
    // the caller's picture.
    cv::Mat source = picture.rgb.clone();
    if (shot.hidden > 0) {
        // Hiding 0.25 of 400 columns paints columns 300 to 399.
        const int from = static_cast<int>(source.cols * (1 - std::clamp(shot.hidden, 0.0, 1.0)));
        source(cv::Rect(from, 0, source.cols - from, source.rows)).setTo(Occluder);
    }
    // Sample from a smaller copy when the picture is seen smaller than it is, as a lens would blur it.
    const double metresPerPixel = picture.width / source.cols;
    // Frame pixels per picture pixel at the centre, reduced by the mean foreshortening of tilt and
    // pan.
    double seen = lens.fx * metresPerPixel / shot.distance *
                  std::sqrt(std::abs(std::cos(shot.tilt * Radians) * std::cos(shot.pan * Radians)));
    double level = 1;
    // Each pass halves the copy: 0.1 goes to 0.2, 0.4 and 0.8, ending with `level` 8.
    while (seen < 0.5 && source.cols > 8 && source.rows > 8) {
        cv::pyrDown(source, source);
        seen *= 2, level *= 2;
    }
    const cv::Matx33d toPicture = Rotation(shot).t();
    // The lens's position in the picture's frame, from solving rotation * p + translation = 0.
    const cv::Vec3d origin = -(toPicture * Translation(shot));
    cv::Mat mapX(frame.size(), CV_32F), mapY(frame.size(), CV_32F);
    const double pxPerMetre = 1 / (metresPerPixel * level);
    const double halfCols = source.cols / 2.0, halfRows = source.rows / 2.0;
    for (int v = 0; v < frame.rows; ++v) {
        float* mx = mapX.ptr<float>(v);
        float* my = mapY.ptr<float>(v);
        for (int u = 0; u < frame.cols; ++u) {
            const cv::Vec3d ray = toPicture * cv::Vec3d((u - lens.cx) / lens.fx, (v - lens.cy) / lens.fy, 1);
            cv::Point2d at;
            if (Hit(origin, ray, picture.curvature, at)) {
                // Pixel centres lie at whole coordinates for remap, so the middle of 100 columns
                // is 49.5.
                mx[u] = static_cast<float>(at.x * pxPerMetre + halfCols - 0.5);
                my[u] = static_cast<float>(at.y * pxPerMetre + halfRows - 0.5);
            } else {
                mx[u] = my[u] = -1e6f;
            }
        }
    }
    // Pixels mapped far outside the source keep the backdrop, thanks to the transparent border.
    cv::remap(source, frame, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    Spoil(frame, shot, rng);
    return frame;
}

} // namespace Sdk::Ar
