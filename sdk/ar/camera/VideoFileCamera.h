#pragma once
#include "sdk/ar/camera/CameraSource.h"

#include <memory>
#include <opencv2/videoio.hpp>

namespace Sdk::Ar {

// The frames of a video file, in order, timed by the file's frame rate; after the last one every grab fails.
class VideoFileCamera : public CameraSource {
public:
    static Engine::Result<std::unique_ptr<VideoFileCamera>> Open(const std::string& path,
                                                                 double fieldOfView = 60);

    std::string Describe() const override { return "video file " + _path; }
    Engine::Result<CameraFrame> Grab() override;
    double FramesPerSecond() const override { return _fps; }

private:
    VideoFileCamera(std::string path, cv::VideoCapture capture, double fieldOfView);

    std::string _path;
    cv::VideoCapture _capture;
    double _fieldOfView;
    double _fps;
    std::uint64_t _frames = 0;
};

} // namespace Sdk::Ar
