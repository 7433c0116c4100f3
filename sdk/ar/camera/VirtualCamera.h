#pragma once
#include "sdk/ar/camera/CameraSource.h"
#include "sdk/ar/camera/VirtualPath.h"
#include "sdk/ar/camera/VirtualPicture.h"

#include <vector>

namespace Sdk::Ar {

// A camera that films pictures placed in 3-D in front of a pinhole lens along a scripted path, so that every
// flow can be tried, and measured, on any machine. With several pictures it shows each for
// `secondsPerPicture` in turn (the first alone when that is 0). Frames are timed by the frame rate, not by
// the wall clock, so a run is the same every time.
class VirtualCamera : public CameraSource {
public:
    struct Options {
        CameraIntrinsics lens = CameraIntrinsics::FromFieldOfView(640, 480, 60);
        double fps = 30;
        double secondsPerPicture = 0;
        VirtualSurroundings surroundings;
        std::uint64_t seed = 1;
    };

    VirtualCamera(std::vector<VirtualPicture> pictures, VirtualPath path, Options options);

    std::string Describe() const override;
    Engine::Result<CameraFrame> Grab() override;
    double FramesPerSecond() const override { return _options.fps; }
    bool SetFocusMode(FocusMode mode) override;
    FocusMode GetFocusMode() const override { return _focus; }

    // The picture and shot of the next frame, and where that picture's corners will fall in it.
    std::size_t NextPicture() const;
    VirtualShot NextShot() const { return _path.At(NextTime()); }
    double NextTime() const { return static_cast<double>(_frames) / _options.fps; }
    const std::vector<VirtualPicture>& Pictures() const { return _pictures; }
    const CameraIntrinsics& Lens() const { return _options.lens; }

private:
    std::vector<VirtualPicture> _pictures;
    VirtualPath _path;
    Options _options;
    std::uint64_t _frames = 0;
    FocusMode _focus = FocusMode::ContinuousAuto;
};

} // namespace Sdk::Ar
