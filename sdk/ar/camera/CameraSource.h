#pragma once
#include "engine/core/Result.h"
#include "sdk/ar/camera/CameraFrame.h"
#include "sdk/ar/camera/FocusMode.h"

#include <string>

namespace Sdk::Ar {

// Where frames come from: a device camera, a video file, a folder of pictures or the virtual camera. A
// source is used from one thread at a time.
class CameraSource {
public:
    virtual ~CameraSource() = default;

    // A line for the log: which camera this is.
    virtual std::string Describe() const = 0;
    // The next frame, or why there is none (a camera that went away, the end of a file, a broken frame).
    virtual Engine::Result<CameraFrame> Grab() = 0;
    // Frames a second the source gives (or is meant to be read at).
    virtual double FramesPerSecond() const { return 30; }
    // False when the source has no such mode; the mode then stays what it was.
    virtual bool SetFocusMode(FocusMode mode) { return mode == FocusMode::Fixed; }
    virtual FocusMode GetFocusMode() const { return FocusMode::Fixed; }
};

} // namespace Sdk::Ar
