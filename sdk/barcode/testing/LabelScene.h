#pragma once
#include <cstdint>
#include <string_view>

#include <opencv2/core.hpp>

namespace Sdk::Barcode::Testing {

// Where a flat picture (a label, a barcode) stands in front of the camera. The picture is seen frontally
// from its centre, then turned; on a bottle it is wrapped round a vertical cylinder.
struct ScenePose {
    double heightInFrame = 0.6;          // the picture's height over the frame's, seen frontally
    double yawDegrees = 0;               // turned about its vertical axis (the bottle turning)
    double pitchDegrees = 0;             // tipped towards or away from the camera
    double rollDegrees = 0;              // turned in the frame's plane
    double centreX = 0.5, centreY = 0.5; // where its centre is, as fractions of the frame
    double cylinderRadius = 0;           // the bottle's radius over the picture's height; 0: a flat picture
};

// What a phone's photo adds.
struct PhotoFaults {
    double blurSigma = 0;  // pixels (focus)
    double light = 1;      // brightness factor (low light: below 1)
    double noiseSigma = 0; // grey levels of sensor noise
};

// Renders pictures into camera frames: a pinhole camera, a textured background, shading on the cylinder,
// then the photo's faults. Everything is RGB, 8 bits per channel, and depends only on the arguments.
class LabelScene {
public:
    static cv::Mat Render(const cv::Mat& pictureRgb, const ScenePose& pose, const PhotoFaults& faults,
                          cv::Size frame = {1280, 720}, std::uint64_t seed = 1);

    // A white sticker with the code's bars and digits, `moduleWidth` pixels per module, quiet zones
    // included.
    static cv::Mat BarcodeSticker(std::string_view ean, int moduleWidth);

    // The label above its barcode sticker, as on a bottle's back: one picture, the sticker as wide as the
    // label.
    static cv::Mat WithBarcodeBelow(const cv::Mat& labelRgb, std::string_view ean);
};

} // namespace Sdk::Barcode::Testing
