#pragma once
#include "sdk/ar/camera/CameraSource.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Sdk::Ar {

// A camera read on a thread of its own, one frame ahead: while the session uses a frame, the next one is
// grabbed (decoded from the device or the file, drawn by the virtual camera), so that the main thread only
// waits for a camera that is slower than its own pace. Being one frame ahead and no more keeps a source that
// times its frames by their count (the virtual camera) on its path.
class PrefetchingCamera : public CameraSource {
public:
    explicit PrefetchingCamera(std::unique_ptr<CameraSource> camera);
    ~PrefetchingCamera() override;
    PrefetchingCamera(const PrefetchingCamera&) = delete;
    PrefetchingCamera& operator=(const PrefetchingCamera&) = delete;

    std::string Describe() const override;
    Engine::Result<CameraFrame> Grab() override;
    double FramesPerSecond() const override { return _fps; }
    bool SetFocusMode(FocusMode mode) override;
    FocusMode GetFocusMode() const override;

private:
    void Work();

    std::unique_ptr<CameraSource> _camera;
    double _fps;
    // Held while the camera itself is used: by the worker's grab and by the focus calls.
    mutable std::mutex _cameraMutex;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<Engine::Result<CameraFrame>> _next;
    bool _quit = false;
    std::thread _worker;
};

} // namespace Sdk::Ar
