#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/ar/camera/CameraSource.h"
#include "sdk/ar/tracker/ObjectTracker.h"
#include "sdk/ar/tracker/TrackingStates.h"

#include <deque>
#include <memory>

namespace Sdk::Ar {

// The AR session on the AR camera's object: it opens the camera (the runtime's CameraChoice unless one is
// given), grabs its frames at the camera's pace, hands them to the object tracker's worker and, on the main
// thread, delivers what the worker saw together with the frame it saw it in: the frame becomes the
// picture of the object's CameraBackground, the lens the object's CameraLens, and found, lost and moved
// trackables are told through the events below, so that content placed at a pose matches the picture
// under it. A camera that stops giving frames is reported once and opened again every few seconds.
class ArSession : public Engine::Component {
public:
    ArSession();
    ~ArSession() override;

    // Before the session comes to life: the camera to use instead of the runtime's choice.
    void SetCamera(std::unique_ptr<CameraSource> camera) { _camera = std::move(camera); }
    CameraSource* GetCamera() const { return _camera.get(); }
    ObjectTracker& GetObjectTracker() { return *_tracker; }

    bool IsInitialized() const { return _initialized; }
    // A paused session grabs nothing and tracks nothing; whatever was tracked is lost.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    // The frame on screen (RGB888), empty before the first one.
    const CameraFrame& GetShownFrame() const { return _shown; }
    // The trackables found and not lost, as last seen.
    std::vector<Observation> GetTracked() const { return _states.Tracked(); }

    Engine::Event<> onInitialized;
    Engine::Event<bool> onPaused;
    Engine::Event<const Observation&> onFound;
    Engine::Event<const Observation&> onLost;
    // Every delivered frame's report, after its found and lost events.
    Engine::Event<const FrameReport&> onFrame;

    // How long the session waits before opening a lost camera again.
    static constexpr double ReopenSeconds = 3;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OpenCamera();
    void GrabFrame();
    void Deliver(const FrameReport& report);
    void Show(const CameraFrame& frame);
    void Tell(const std::vector<TrackingStates::Change>& changes);

    std::unique_ptr<CameraSource> _camera;
    std::unique_ptr<ObjectTracker> _tracker;
    TrackingStates _states;
    // Frames handed to the tracker and not yet reported, so each is shown with its own report.
    std::deque<CameraFrame> _inFlight;
    CameraFrame _shown;
    bool _initialized = false, _paused = false, _cameraFailing = false;
    double _untilNextFrame = 0, _untilReopen = 0;
};

} // namespace Sdk::Ar
