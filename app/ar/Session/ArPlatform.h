#pragma once
#include "app/ar/Session/CameraImage.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ar::Session {

// The object tracker of the AR session.
class IObjectTracker {
public:
    virtual ~IObjectTracker() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

// The camera's frame grabbing.
class ICameraFrames {
public:
    virtual ~ICameraFrames() = default;
    // Whether the camera accepted the change of its RGB888 grabbing.
    virtual bool SetRgbGrabbing(bool enabled) = 0;
    // The current frame, or nothing when the camera has none (stopped, failed).
    virtual std::optional<CameraImage> GrabRgb() = 0;
};

// The camera's focus.
class ICameraFocus {
public:
    virtual ~ICameraFocus() = default;
    // Asks for continuous autofocus. `answer` is called exactly once for this request, with whether the
    // camera took the mode; each request carries its own answer, so none is told twice.
    virtual void SetContinuousAutofocus(std::function<void(bool accepted)> answer) = 0;
};

// An EAN-13 reader, made anew each time the barcode scanner is enabled; it also tries the image rotated.
class IBarcodeReader {
public:
    virtual ~IBarcodeReader() = default;
    // The code's digits, or nothing when the frame holds no EAN-13. May throw on a decoder failure.
    virtual std::optional<std::string> Decode(const CameraImage& image) = 0;
};

// Cloud recognition's switch and its tracked results.
class ICloudRecognition {
public:
    virtual ~ICloudRecognition() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    // Stops tracking the cloud targets; their scene objects stay.
    virtual void ClearTrackedTargets() = 0;
};

// What the AR scene's managers use of the AR platform, kept as a runtime service. The platform layer fills
// it when the AR session starts; tests fill it with their own parts. A part left empty reads as "no such
// thing on this device".
class ArPlatform {
public:
    std::shared_ptr<IObjectTracker> objectTracker;
    std::shared_ptr<ICameraFrames> camera;
    std::shared_ptr<ICameraFocus> focus;
    std::shared_ptr<ICloudRecognition> cloudRecognition;
    std::function<std::unique_ptr<IBarcodeReader>()> makeBarcodeReader;
    // Stops the camera and the session's workers; called when the AR scene goes.
    std::function<void()> shutDown;

    // True once the session is initialised (the tracker is there).
    bool IsInitialized() const { return objectTracker != nullptr; }

    // Raised by the platform once the camera runs, and when the session pauses (true) or resumes (false).
    Engine::Event<> arStarted;
    Engine::Event<bool> paused;
    // The platform's call once the camera runs: raises arStarted, and IsStarted holds from then on.
    void NotifyStarted() {
        _started = true;
        arStarted.Invoke();
    }
    bool IsStarted() const { return _started; }
    // Empties every part and forgets the start: the AR scene is gone.
    void Clear() {
        objectTracker.reset();
        camera.reset();
        focus.reset();
        cloudRecognition.reset();
        makeBarcodeReader = nullptr;
        shutDown = nullptr;
        _started = false;
    }

    static ArPlatform& Current();

private:
    bool _started = false;
};

} // namespace Ar::Session
