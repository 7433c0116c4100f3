/*
 * Reads a V4L2 device through OpenCV and turns its pictures into timed frames. Open requests a
 * size and builds the camera, whose constructor reads the rate and tries continuous autofocus.
 * Grab then builds the lens from the size that really arrives. OpenCV exceptions are caught in
 * Open, Grab and SetFocusMode and become errors or a false result.
 */
#include "sdk/ar/camera/DeviceCamera.h"

#include <chrono>
#include <exception>

namespace Sdk::Ar {

DeviceCamera::DeviceCamera(std::string device, cv::VideoCapture capture, double fieldOfView)
    : _device(std::move(device)), _capture(std::move(capture)), _fieldOfView(fieldOfView) {
    const double fps = _capture.get(cv::CAP_PROP_FPS);
    // A rate the driver reports as zero, negative, NaN or 1000 and above is replaced by 30.
    _fps = fps > 0 && fps < 1000 ? fps : 30;
    // Continuous autofocus where the device has it; the others keep their fixed focus.
    SetFocusMode(FocusMode::ContinuousAuto);
}

Engine::Result<std::unique_ptr<DeviceCamera>> DeviceCamera::Open(const std::string& device, int width,
                                                                 int height, double fieldOfView) {
    try {
        cv::VideoCapture capture(device, cv::CAP_V4L2);
        if (!capture.isOpened()) return Engine::Fail("{}: no such camera, or it is busy", device);
        // The size is only a request; the device may deliver another one, which Grab allows for.
        capture.set(cv::CAP_PROP_FRAME_WIDTH, width);
        capture.set(cv::CAP_PROP_FRAME_HEIGHT, height);
        // The constructor is private, so std::make_unique cannot reach it.
        return std::unique_ptr<DeviceCamera>(new DeviceCamera(device, std::move(capture), fieldOfView));
    } catch (const std::exception& e) {
        return Engine::Fail("{}: {}", device, e.what());
    }
}

Engine::Result<CameraFrame> DeviceCamera::Grab() {
    cv::Mat picture;
    try {
        if (!_capture.isOpened() || !_capture.read(picture))
            return Engine::Fail("{}: the camera gives no frame (unplugged?)", _device);
    } catch (const std::exception& e) {
        return Engine::Fail("{}: {}", _device, e.what());
    }
    // Taken after the read returns, on a clock that never runs backwards, so frame times do not
    // decrease.
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return std::move(CameraFrame::FromDecoded(
                         picture, now, _frames++,
                         CameraIntrinsics::FromFieldOfView(picture.cols, picture.rows, _fieldOfView)))
        .Context(_device);
}

// The remembered mode changes only when the device accepts the request, so GetFocusMode keeps
// reporting the previous one after a refusal.
bool DeviceCamera::SetFocusMode(FocusMode mode) {
    bool done = false;
    try {
        switch (mode) {
        case FocusMode::ContinuousAuto:
            done = _capture.set(cv::CAP_PROP_AUTOFOCUS, 1);
            break;
        case FocusMode::Fixed:
            // A device without autofocus refuses the property, yet still counts as fixed because
            // that is the mode it starts in.
            done = _capture.set(cv::CAP_PROP_AUTOFOCUS, 0) || _focus == FocusMode::Fixed;
            break;
        case FocusMode::Infinity:
            done = _capture.set(cv::CAP_PROP_AUTOFOCUS, 0) && _capture.set(cv::CAP_PROP_FOCUS, 0);
            break;
        case FocusMode::TriggerAuto:
            // V4L2 has no one-shot focus through OpenCV: a short burst of autofocus stands for it.
            done = _capture.set(cv::CAP_PROP_AUTOFOCUS, 1);
            break;
        }
    } catch (const std::exception&) {
        done = false;
    }
    if (done) _focus = mode;
    return done;
}

} // namespace Sdk::Ar
