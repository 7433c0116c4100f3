/*
 * Hands frames from a worker thread to the caller through a slot for one result. The worker fills
 * the slot when it is empty, and Grab waits for it, empties it and wakes the worker. One mutex
 * guards the slot and the quit flag, another the camera; they are never held together.
 */
#include "sdk/ar/camera/PrefetchingCamera.h"

namespace Sdk::Ar {

// The rate is read before the thread starts, so it needs no lock later; the thread is the last
// member, so all it uses exists first.
PrefetchingCamera::PrefetchingCamera(std::unique_ptr<CameraSource> camera)
    : _camera(std::move(camera)), _fps(_camera->FramesPerSecond()), _worker([this] { Work(); }) {}

// Joining waits for a grab in progress to finish.
PrefetchingCamera::~PrefetchingCamera() {
    {
        std::lock_guard lock(_mutex);
        _quit = true;
    }
    _changed.notify_all();
    _worker.join();
}

std::string PrefetchingCamera::Describe() const {
    std::lock_guard lock(_cameraMutex);
    return _camera->Describe();
}

bool PrefetchingCamera::SetFocusMode(FocusMode mode) {
    std::lock_guard lock(_cameraMutex);
    return _camera->SetFocusMode(mode);
}

FocusMode PrefetchingCamera::GetFocusMode() const {
    std::lock_guard lock(_cameraMutex);
    return _camera->GetFocusMode();
}

Engine::Result<CameraFrame> PrefetchingCamera::Grab() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _next.has_value(); });
    Engine::Result<CameraFrame> frame = std::move(*_next);
    // Moving the result out leaves the slot engaged; only the reset makes it empty for the worker.
    _next.reset();
    lock.unlock();
    _changed.notify_all();
    return frame;
}

void PrefetchingCamera::Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _quit || !_next; });
        if (_quit) return;
        lock.unlock();
        std::optional<Engine::Result<CameraFrame>> frame;
        {
            std::lock_guard camera(_cameraMutex);
            frame.emplace(_camera->Grab());
        }
        lock.lock();
        const bool failed = !*frame;
        _next = std::move(frame);
        _changed.notify_all();
        // A camera that failed gives nothing more; the session lets it go.
        if (failed) {
            _changed.wait(lock, [this] { return _quit; });
            return;
        }
    }
}

} // namespace Sdk::Ar
