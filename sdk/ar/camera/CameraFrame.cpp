/*
 * Turns a decoded picture into an RGB frame: size and depth are checked first, then the channel
 * count picks the colour conversion, and last the lens is fitted to the picture's size.
 */
#include "sdk/ar/camera/CameraFrame.h"

#include <opencv2/imgproc.hpp>

namespace Sdk::Ar {

namespace {
constexpr double DefaultFieldOfView = 60;
}

Engine::Result<CameraFrame> CameraFrame::FromDecoded(const cv::Mat& picture, double time, std::uint64_t index,
                                                     const CameraIntrinsics& intrinsics) {
    if (picture.empty() || picture.cols <= 0 || picture.rows <= 0)
        return Engine::Fail("the camera gave an empty frame");
    if (picture.cols > MaxSide || picture.rows > MaxSide)
        return Engine::Fail("the camera gave a frame of {}x{}, larger than {} a side", picture.cols,
                            picture.rows, MaxSide);
    if (picture.depth() != CV_8U) return Engine::Fail("the camera gave a frame that is not 8 bits a channel");
    CameraFrame frame;
    // Each conversion writes into a buffer of the frame's own, which is continuous as Bytes()
    // needs and shares no pixels with the decoder's picture.
    switch (picture.channels()) {
    case 1:
        cv::cvtColor(picture, frame.rgb, cv::COLOR_GRAY2RGB);
        break;
    case 3:
        cv::cvtColor(picture, frame.rgb, cv::COLOR_BGR2RGB);
        break;
    case 4:
        cv::cvtColor(picture, frame.rgb, cv::COLOR_BGRA2RGB);
        break;
    default:
        return Engine::Fail("the camera gave a frame of {} channels", picture.channels());
    }
    frame.time = time;
    frame.index = index;
    // A lens given for 640x480 has its focal lengths and centre doubled for a 1280x960 picture.
    frame.intrinsics = intrinsics.IsValid() ? intrinsics.ScaledTo(picture.cols, picture.rows)
                                            : CameraIntrinsics::FromFieldOfView(picture.cols, picture.rows,
                                                                                DefaultFieldOfView);
    return frame;
}

} // namespace Sdk::Ar
