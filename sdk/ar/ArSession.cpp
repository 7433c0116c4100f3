/*
 * Carries camera frames to the tracker and back to the screen, driven by OnUpdate. Each update
 * first delivers the finished reports, then, unless paused, grabs a frame if one is due or tries
 * to reopen a missing camera. A report finds its frame in _inFlight by index; the picture is shown
 * first, then found and lost are told, then onFrame. Pausing and losing the camera both empty
 * _inFlight and report what was tracked as lost.
 */
#include "sdk/ar/ArSession.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/image/Texture.h"
#include "engine/render/CameraBackground.h"
#include "engine/scene3d/CameraLens.h"
#include "sdk/ar/CameraChoice.h"
#include "sdk/ar/camera/CameraOpener.h"
#include "sdk/ar/camera/PrefetchingCamera.h"

#include <algorithm>
#include <fmt/format.h>
#include <opencv2/imgproc.hpp>

namespace Sdk::Ar {

namespace {
// Frames handed over and not reported yet are let go beyond this many (the worker skipped them).
constexpr std::size_t MaxInFlight = 8;
} // namespace

ArSession::ArSession() : _tracker(std::make_unique<ObjectTracker>()) {}

ArSession::~ArSession() = default;

void ArSession::OnCreate() {
    // A camera given through SetCamera takes precedence over the runtime's choice.
    if (!_camera) OpenCamera();
}

void ArSession::OnDestroy() {
    // The worker ends before what it reads goes away.
    _tracker.reset();
}

void ArSession::OpenCamera() {
    const auto& choice = Engine::Runtime::Current().Service<CameraChoice>();
    auto camera = CameraOpener::Open(choice.source, choice.defaultPictures);
    if (!camera) {
        Engine::Log::Error(fmt::format("[AR] No camera: {}", camera.ErrorText()));
        return;
    }
    // Read on a thread of its own: a device's read waits for the next frame, the virtual camera draws it.
    _camera = std::make_unique<PrefetchingCamera>(std::move(*camera));
    Engine::Log::Info(fmt::format("[AR] Camera: {}", _camera->Describe()));
}

// Before initialisation this leaves starting the tracker to OnUpdate, which checks _paused first.
// Losses are told before onPaused.
void ArSession::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        _tracker->Stop();
        _inFlight.clear();
        Tell(_states.LoseAll());
    } else if (_initialized) {
        (void)_tracker->Start();
    }
    onPaused.Invoke(paused);
}

void ArSession::OnUpdate() {
    // Happens once, on the first update that has a camera, even if a retry opened it. A paused
    // session still raises onInitialized but does not start the tracker.
    if (!_initialized && _camera) {
        _initialized = true;
        if (!_paused) (void)_tracker->Start();
        onInitialized.Invoke();
    }
    for (const FrameReport& report : _tracker->TakeReports()) Deliver(report);
    if (_paused) return;
    const double step = Engine::Time::UnscaledDeltaTime();
    if (!_camera) {
        // A camera that went away is looked for again now and then.
        if ((_untilReopen -= step) > 0) return;
        // Reset before the attempt, so that a failed one also waits the full time.
        _untilReopen = ReopenSeconds;
        OpenCamera();
        return;
    }
    if ((_untilNextFrame -= step) > 0) return;
    // The floor of 1 frame per second keeps a reported rate of 0 from dividing by zero.
    const double period = 1 / std::max(1.0, _camera->FramesPerSecond());
    // Adding to the overshoot keeps the average pace: at 30 frames per second, an update 4 ms late
    // waits about 29 ms next. The clamp to 0 forgives the debt of a long stall, which would
    // otherwise cause a burst of grabs.
    _untilNextFrame = std::max(_untilNextFrame + period, 0.0);
    GrabFrame();
}

void ArSession::GrabFrame() {
    auto frame = _camera->Grab();
    if (!frame) {
        Engine::Log::Error(fmt::format("[AR] The camera stopped: {}", frame.ErrorText()));
        // Without a camera OnUpdate takes its reopening branch, so the error is not logged again
        // on each update.
        _camera.reset();
        _untilReopen = ReopenSeconds;
        _inFlight.clear();
        Tell(_states.LoseAll());
        return;
    }
    // With no worker running there is no report to wait for, so the frame goes straight to the
    // screen.
    if (!_tracker->IsStarted()) {
        Show(*frame);
        return;
    }
    // The copy is made first because Submit takes the frame by move.
    _inFlight.push_back(*frame);
    if (_inFlight.size() > MaxInFlight) _inFlight.pop_front();
    _tracker->Submit(std::move(*frame));
}

// With frames 4, 5 and 6 in flight, a report for 5 drops 4, shows 5 and keeps 6. If its frame is
// already gone, the report is still told but the picture stays.
void ArSession::Deliver(const FrameReport& report) {
    if (!report.problem.empty()) Engine::Log::Warning(fmt::format("[AR] {}", report.problem));
    while (!_inFlight.empty() && _inFlight.front().index < report.frame) _inFlight.pop_front();
    if (!_inFlight.empty() && _inFlight.front().index == report.frame) {
        Show(_inFlight.front());
        _inFlight.pop_front();
    }
    Tell(_states.Update(report));
    onFrame.Invoke(report);
}

void ArSession::Show(const CameraFrame& frame) {
    _shown = frame;
    if (auto* background = GetComponent<Engine::CameraBackground>()) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(frame.Width()) * frame.Height() * 4);
        // Wraps rgba's memory without copying. Size and type match what cvtColor produces, so it
        // writes in place; a mismatch would make it allocate elsewhere and leave rgba zeroed.
        cv::Mat wrapped(frame.Height(), frame.Width(), CV_8UC4, rgba.data());
        cv::cvtColor(frame.rgb, wrapped, cv::COLOR_RGB2RGBA);
        // One texture for the camera's pictures while their size holds: each frame updates its upload instead
        // of making a texture the renderer would allocate, upload and later sweep.
        const auto& shown = background->GetTexture();
        if (shown && !shown->IsPlaceholder() && shown->Width() == frame.Width() &&
            shown->Height() == frame.Height())
            shown->Replace(std::move(rgba));
        else
            background->SetTexture(
                Engine::Texture::Create("camera", frame.Width(), frame.Height(), std::move(rgba)));
    }
    if (auto* lens = GetComponent<Engine::CameraLens>()) {
        const CameraIntrinsics& k = frame.intrinsics;
        lens->SetIntrinsics({static_cast<float>(k.fx), static_cast<float>(k.fy), static_cast<float>(k.cx),
                             static_cast<float>(k.cy), k.width, k.height});
    }
}

void ArSession::Tell(const std::vector<TrackingStates::Change>& changes) {
    for (const auto& change : changes) {
        if (change.type == TrackingStates::Change::Type::Found) {
            Engine::Log::Info(fmt::format("[AR] Found {}", change.observation.name));
            onFound.Invoke(change.observation);
        } else {
            Engine::Log::Info(fmt::format("[AR] Lost {}", change.observation.name));
            onLost.Invoke(change.observation);
        }
    }
}

} // namespace Sdk::Ar
