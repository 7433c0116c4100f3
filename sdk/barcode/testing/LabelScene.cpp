/*
 * Draws synthetic camera frames by casting a ray through each frame pixel, turning it into the
 * picture's own coordinates and meeting it with a plane or a cylinder. The hits fill a lookup map
 * through which the picture is sampled in one pass, then shaded and laid over a random background.
 * Blur, brightness and noise come last, over the whole frame. One generator serves the background
 * first and the noise after it, so an extra draw in the background also changes the noise.
 */
#include "sdk/barcode/testing/LabelScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <opencv2/imgproc.hpp>

#include "sdk/barcode/Ean13.h"

namespace Sdk::Barcode::Testing {
namespace {

constexpr double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// A surface behind the picture with edges of its own, so that a reader or a matcher has clutter to skip.
cv::Mat Background(cv::Size size, cv::RNG& rng) {
    cv::Mat frame(size, CV_8UC3);
    cv::Vec3d top(rng.uniform(60, 200), rng.uniform(60, 200), rng.uniform(60, 200));
    cv::Vec3d bottom(rng.uniform(30, 160), rng.uniform(30, 160), rng.uniform(30, 160));
    for (int y = 0; y < size.height; ++y) {
        // Runs from 0 at the top row to 1 at the bottom; the max keeps a one-row frame from
        // dividing by zero.
        double t = double(y) / std::max(1, size.height - 1);
        cv::Vec3d c = top * (1 - t) + bottom * t;
        frame.row(y).setTo(cv::Scalar(c[0], c[1], c[2]));
    }
    for (int i = 0; i < 12; ++i) {
        cv::Point a(rng.uniform(0, size.width), rng.uniform(0, size.height));
        cv::Point b = a + cv::Point(rng.uniform(-200, 200), rng.uniform(-120, 120));
        cv::Scalar colour(rng.uniform(0, 255), rng.uniform(0, 255), rng.uniform(0, 255));
        // Shapes go in turn: 0 is a disc, 1 a filled rectangle, 2 an outline 3 pixels thick, 3 a
        // disc again.
        if (i % 3 == 0)
            cv::circle(frame, a, rng.uniform(10, 80), colour, cv::FILLED, cv::LINE_AA);
        else
            cv::rectangle(frame, a, b, colour, i % 2 ? cv::FILLED : 3, cv::LINE_AA);
    }
    cv::GaussianBlur(frame, frame, {0, 0}, 2.5);
    return frame;
}

} // namespace

cv::Mat LabelScene::Render(const cv::Mat& pictureRgb, const ScenePose& pose, const PhotoFaults& faults,
                           cv::Size frame, std::uint64_t seed) {
    cv::RNG rng(seed);
    cv::Mat out = Background(frame, rng);
    // An empty picture gives the bare background, without the photo's faults.
    if (pictureRgb.empty()) return out;

    // The picture is 1 unit high; the focal length makes a 1280-pixel frame about 65° wide.
    const double focal = frame.width * 0.78;
    const double height = 1.0, width = double(pictureRgb.cols) / pictureRgb.rows;
    // By similar triangles, a picture 1 unit high at this distance covers heightInFrame *
    // frame.height pixels. A 1280x720 frame at 0.6 has a focal length of 998.4 and a picture 432
    // pixels high, so the distance is about 2.31. heightInFrame must be above 0.
    const double distance = focal * height / (pose.heightInFrame * frame.height);
    const cv::Vec3d centre((pose.centreX - 0.5) * frame.width * distance / focal,
                           (pose.centreY - 0.5) * frame.height * distance / focal, distance);
    // Camera to picture: the inverse (transpose) of the picture's turn.
    cv::Matx33d rx(1, 0, 0, 0, std::cos(Radians(pose.pitchDegrees)), -std::sin(Radians(pose.pitchDegrees)), 0,
                   std::sin(Radians(pose.pitchDegrees)), std::cos(Radians(pose.pitchDegrees)));
    cv::Matx33d ry(std::cos(Radians(pose.yawDegrees)), 0, std::sin(Radians(pose.yawDegrees)), 0, 1, 0,
                   -std::sin(Radians(pose.yawDegrees)), 0, std::cos(Radians(pose.yawDegrees)));
    cv::Matx33d rz(std::cos(Radians(pose.rollDegrees)), -std::sin(Radians(pose.rollDegrees)), 0,
                   std::sin(Radians(pose.rollDegrees)), std::cos(Radians(pose.rollDegrees)), 0, 0, 0, 1);
    // Yaw acts first, then pitch, then roll, so roll stays a turn in the frame's plane whatever
    // the other two are.
    const cv::Matx33d toPicture = (rz * rx * ry).t();
    // The camera's place in picture coordinates, where every ray starts.
    const cv::Vec3d origin = toPicture * (-centre);
    // Brought near the size it is seen at first, so that the per-pixel lookup below does not alias.
    cv::Mat picture;
    // Half as much detail again as is seen frontally, and never an enlargement: a 2000-row picture
    // seen 432 pixels high is scaled by 648 / 2000 = 0.324.
    double fit = std::min(1.0, pose.heightInFrame * frame.height * 1.5 / pictureRgb.rows);
    cv::resize(pictureRgb, picture, {}, fit, fit, cv::INTER_AREA);
    const double radius = pose.cylinderRadius * height;

    // -1 marks a pixel that does not see the picture. Each `continue` below leaves it in place,
    // and the mask made from mapX relies on it.
    cv::Mat mapX(frame, CV_32F, cv::Scalar(-1)), mapY(frame, CV_32F, cv::Scalar(-1));
    cv::Mat shade(frame, CV_32F, cv::Scalar(1));
    for (int y = 0; y < frame.height; ++y) {
        auto* mx = mapX.ptr<float>(y);
        auto* my = mapY.ptr<float>(y);
        auto* sh = shade.ptr<float>(y);
        for (int x = 0; x < frame.width; ++x) {
            cv::Vec3d d =
                toPicture * cv::Vec3d((x - frame.width / 2.0) / focal, (y - frame.height / 2.0) / focal, 1);
            double u, v;
            if (radius <= 0) {
                // The picture's front faces towards negative z, so a ray that does not head
                // towards positive z runs along the picture or comes from behind it.
                if (d[2] <= 1e-9) continue;
                double t = -origin[2] / d[2];
                if (t <= 0) continue;
                u = origin[0] + t * d[0];
                v = origin[1] + t * d[1];
            } else {
                // The cylinder's axis is vertical, behind the picture's centre; the front half is the label.
                double q = origin[2] - radius;
                // The surface is x² + (z - radius)² = radius², which touches z = 0 along the
                // picture's centre line. Putting the ray into it gives a·t² + b·t + c = 0, with q
                // as the start's z measured from the axis.
                double a = d[0] * d[0] + d[2] * d[2];
                double b = 2 * (origin[0] * d[0] + q * d[2]);
                double c = origin[0] * origin[0] + q * q - radius * radius;
                double disc = b * b - 4 * a * c;
                // A ray along the axis would divide by zero below; a negative discriminant means
                // the ray misses the cylinder.
                if (a < 1e-12 || disc < 0) continue;
                // a is positive here, so this is the smaller root: the hit on the near side, not
                // the one through the back.
                double t = (-b - std::sqrt(disc)) / (2 * a);
                if (t <= 0) continue;
                double px = origin[0] + t * d[0], pz = origin[2] + t * d[2];
                // 0 on the picture's centre line, 90° where the front half ends at pz = radius.
                double angle = std::atan2(px, radius - pz);
                if (std::abs(angle) >= std::numbers::pi / 2) continue;
                // The arc length, not px, so that the wrapped picture keeps its own width: at
                // radius 0.5 and 60°, u is 0.524 while px is 0.433.
                u = radius * angle;
                v = origin[1] + t * d[1];
                // Light from the camera: the surface darkens as it turns away.
                sh[x] = float(0.55 + 0.45 * std::cos(angle));
            }
            double px = (u / width + 0.5) * picture.cols, py = (v / height + 0.5) * picture.rows;
            // Stopping at the last pixel's centre keeps the linear lookup from mixing in the black
            // border.
            if (px < 0 || py < 0 || px > picture.cols - 1 || py > picture.rows - 1) continue;
            mx[x] = float(px);
            my[x] = float(py);
        }
    }
    cv::Mat seen;
    cv::remap(picture, seen, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0));
    // A mask from the map, not from the sampled colour, lets the picture's own black pixels cover
    // the background.
    cv::Mat inside = mapX >= 0;
    cv::Mat shaded;
    seen.convertTo(shaded, CV_32FC3);
    cv::Mat shade3;
    cv::merge(std::vector<cv::Mat>{shade, shade, shade}, shade3);
    shaded = shaded.mul(shade3);
    shaded.convertTo(seen, CV_8UC3);
    seen.copyTo(out, inside);

    // Blur comes before noise, so the noise stays sharp from pixel to pixel; brightness is applied
    // before it too and does not dim it.
    if (faults.blurSigma > 0) cv::GaussianBlur(out, out, {0, 0}, faults.blurSigma);
    cv::Mat light;
    out.convertTo(light, CV_32FC3, faults.light);
    if (faults.noiseSigma > 0) {
        cv::Mat noise(frame, CV_32FC3);
        rng.fill(noise, cv::RNG::NORMAL, 0, faults.noiseSigma);
        light += noise;
    }
    // Noise was added in floats, so values below 0 or above 255 are clipped only here.
    light.convertTo(out, CV_8UC3);
    return out;
}

cv::Mat LabelScene::BarcodeSticker(std::string_view ean, int moduleWidth) {
    constexpr int quiet = 11, digitsRows = 14;
    // EAN-13's 95 modules and two quiet zones make 117: at 3 pixels a module the sticker is 351
    // wide and 150 + 60 = 210 high.
    const int modules = Ean13::ModuleCount + 2 * quiet;
    const int barHeight = 50 * moduleWidth;
    cv::Mat sticker(barHeight + (digitsRows + 6) * moduleWidth, modules * moduleWidth, CV_8UC3,
                    cv::Scalar(255, 255, 255));
    auto bars = Ean13::Encode(ean);
    for (int m = 0; m < Ean13::ModuleCount; ++m) {
        if (!bars[m]) continue;
        // Guard bars run down between the digits, as printed.
        bool guard = m < 3 || (m >= 45 && m < 50) || m >= 92;
        int bottom = barHeight + (guard ? 5 * moduleWidth : 0);
        // The rectangle includes both corners, hence the -1: at 3 pixels a module, module 0 fills
        // columns 33 to 35 and module 1 starts at 36.
        cv::rectangle(sticker, {(quiet + m) * moduleWidth, 3 * moduleWidth},
                      {(quiet + m + 1) * moduleWidth - 1, bottom}, cv::Scalar(0, 0, 0), cv::FILLED);
    }
    std::string text(ean);
    double scale = moduleWidth * 0.42;
    int baseline = sticker.rows - 3 * moduleWidth;
    auto put = [&](std::string_view part, int leftModule) {
        cv::putText(sticker, std::string(part), {leftModule * moduleWidth, baseline},
                    cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(0, 0, 0), std::max(1, moduleWidth / 2),
                    cv::LINE_AA);
    };
    // The first digit stands in the left quiet zone, and the two groups of six start under their
    // halves of the bars, clear of the long guards.
    if (text.size() == 13) {
        put(text.substr(0, 1), 2);
        put(text.substr(1, 6), quiet + 5);
        put(text.substr(7, 6), quiet + 51);
    }
    return sticker;
}

cv::Mat LabelScene::WithBarcodeBelow(const cv::Mat& labelRgb, std::string_view ean) {
    // 22 is the two quiet zones. A 1000-pixel label gives 1000 / 117 = 8 pixels a module and a
    // 936-pixel sticker, with 32 white pixels on either side. The label must be at least 117
    // pixels wide for the sticker to fit.
    int moduleWidth = std::max(1, labelRgb.cols / (Ean13::ModuleCount + 22));
    cv::Mat sticker = BarcodeSticker(ean, moduleWidth);
    // Stacking needs equal widths and types, so the sticker is first padded to the label's width.
    cv::Mat wide(sticker.rows, labelRgb.cols, CV_8UC3, cv::Scalar(255, 255, 255));
    sticker.copyTo(wide(cv::Rect((labelRgb.cols - sticker.cols) / 2, 0, sticker.cols, sticker.rows)));
    cv::Mat picture;
    cv::vconcat(labelRgb, wide, picture);
    return picture;
}

} // namespace Sdk::Barcode::Testing
