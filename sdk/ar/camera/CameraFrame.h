#pragma once
#include "engine/core/Result.h"
#include "sdk/ar/camera/CameraIntrinsics.h"

#include <cstdint>
#include <opencv2/core/mat.hpp>
#include <span>

namespace Sdk::Ar {

// One picture from a camera: RGB888 (8 bits a channel, red first, rows from the top, no padding), the
// time it was taken on its source's clock and the lens it was taken with.
struct CameraFrame {
    cv::Mat rgb; // CV_8UC3, continuous
    double time = 0;
    std::uint64_t index = 0;
    CameraIntrinsics intrinsics;

    int Width() const { return rgb.cols; }
    int Height() const { return rgb.rows; }
    std::span<const std::uint8_t> Bytes() const { return {rgb.data, rgb.total() * rgb.elemSize()}; }

    // The largest side a frame may have; larger ones are refused rather than allocated.
    static constexpr int MaxSide = 8192;
    // A frame from a decoder's BGR, BGRA or grey picture; refuses an empty, zero-sized or oversized one.
    // Without a valid lens the frame gets a 60-degree one.
    static Engine::Result<CameraFrame> FromDecoded(const cv::Mat& picture, double time, std::uint64_t index,
                                                   const CameraIntrinsics& intrinsics);
};

} // namespace Sdk::Ar
