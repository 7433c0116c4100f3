/*
 * Reads a video file frame by frame through OpenCV's FFmpeg backend. Frame times come from the
 * frame count and the file's rate rather than from a clock, so they do not depend on how fast Grab
 * is called.
 */
#include "sdk/ar/camera/VideoFileCamera.h"

#include <exception>
#include <filesystem>

namespace Sdk::Ar {

VideoFileCamera::VideoFileCamera(std::string path, cv::VideoCapture capture, double fieldOfView)
    : _path(std::move(path)), _capture(std::move(capture)), _fieldOfView(fieldOfView) {
    const double fps = _capture.get(cv::CAP_PROP_FPS);
    // Grab divides by this rate, so an unusable one becomes 30.
    _fps = fps > 0 && fps < 1000 ? fps : 30;
}

Engine::Result<std::unique_ptr<VideoFileCamera>> VideoFileCamera::Open(const std::string& path,
                                                                       double fieldOfView) {
    std::error_code error;
    // FFmpeg also opens addresses and devices; this check limits it to regular files.
    if (!std::filesystem::is_regular_file(path, error)) return Engine::Fail("{}: no such video file", path);
    try {
        cv::VideoCapture capture(path, cv::CAP_FFMPEG);
        if (!capture.isOpened()) return Engine::Fail("{}: not a video this build can read", path);
        return std::unique_ptr<VideoFileCamera>(new VideoFileCamera(path, std::move(capture), fieldOfView));
    } catch (const std::exception& e) {
        return Engine::Fail("{}: {}", path, e.what());
    }
}

Engine::Result<CameraFrame> VideoFileCamera::Grab() {
    cv::Mat picture;
    try {
        if (!_capture.read(picture)) return Engine::Fail("{}: no more frames", _path);
    } catch (const std::exception& e) {
        return Engine::Fail("{}: {}", _path, e.what());
    }
    // Computed before the count advances, so time and index describe the same frame: index 50 at
    // 25 fps is 2 s.
    const double time = static_cast<double>(_frames) / _fps;
    return std::move(CameraFrame::FromDecoded(
                         picture, time, _frames++,
                         CameraIntrinsics::FromFieldOfView(picture.cols, picture.rows, _fieldOfView)))
        .Context(_path);
}

} // namespace Sdk::Ar
