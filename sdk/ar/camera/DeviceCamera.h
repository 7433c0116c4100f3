#pragma once
#include "sdk/ar/camera/CameraSource.h"

#include <memory>
#include <opencv2/videoio.hpp>

namespace Sdk::Ar {

// A V4L2 camera (/dev/videoN) read through OpenCV. Frames come as the device gives them; one that fails to
// come, or comes broken, is an error for that grab, and the camera may give frames again later.
class DeviceCamera : public CameraSource {
public:
    // Null with the reason when the device cannot be opened.
    static Engine::Result<std::unique_ptr<DeviceCamera>> Open(const std::string& device, int width = 640,
                                                              int height = 480, double fieldOfView = 60);

    std::string Describe() const override { return "device camera " + _device; }
    Engine::Result<CameraFrame> Grab() override;
    double FramesPerSecond() const override { return _fps; }
    bool SetFocusMode(FocusMode mode) override;
    FocusMode GetFocusMode() const override { return _focus; }

private:
    DeviceCamera(std::string device, cv::VideoCapture capture, double fieldOfView);

    std::string _device;
    cv::VideoCapture _capture;
    double _fieldOfView;
    double _fps;
    std::uint64_t _frames = 0;
    FocusMode _focus = FocusMode::Fixed;
};

} // namespace Sdk::Ar
