#pragma once
#include "app/driver/DriverStep.h"
#include "app/driver/ScreenReader.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Drive {

// Plays a drive script on a running app as a user would. It acts at the start of each frame, before the
// frame's input is dispatched, so taps, drags, keys and text go through the same path as a mouse, a finger
// or a keyboard (press, release, drag threshold). A step that waits checks its condition every frame and
// the next step starts as soon as it holds; every step has a time limit, so a run always ends. When the
// script ends, or a step fails, it asks the runtime to quit.
class Driver {
public:
    struct Options {
        // Writes the frame drawn last to this PNG file; false when it cannot.
        std::function<bool(const std::string& file)> screenshot;
        // Where relative screenshot names go; empty: the current folder.
        std::string screenshotFolder;
        // Real seconds a step may take, unless it names its own.
        double stepTimeLimit = 10;
    };
    enum class Status { Running, Passed, Failed };

    // Register before anything else dispatches input in the input phase, so queued input goes out the
    // same frame.
    Driver(Engine::Runtime& runtime, std::vector<DriverStep> steps, Options options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The first step naming a screen key no screen of the loaded scenes has; null when every key exists.
    const DriverStep* FindUnknownScreenKey() const;

    Status GetStatus() const { return _status; }
    // The failing line and step, why it failed, and the screens and texts shown then.
    const std::string& GetFailure() const { return _failure; }
    // The screenshots written so far.
    const std::vector<std::string>& GetScreenshots() const { return _screenshots; }

private:
    enum class Outcome { Pending, Done, Failed };

    void OnFrame();
    Outcome Advance(const DriverStep& step);
    Outcome Gesture(const DriverStep& step);
    Outcome Screenshot(const DriverStep& step);
    Outcome Fail(std::string reason);
    void Finish(Status status);
    double Elapsed() const;

    Engine::Runtime& _runtime;
    std::vector<DriverStep> _steps;
    Options _options;
    ScreenReader _reader;
    int _handler;
    Status _status = Status::Running;
    std::size_t _index = 0;
    int _phase = 0;
    bool _stepBegun = false;
    double _stepStart = 0;
    std::chrono::steady_clock::time_point _wallStart;
    Engine::Vector2 _from, _to; // the gesture under way, UI screen pixels
    double _gestureSeconds = 0;
    std::string _reason;
    std::string _failure;
    std::string _copied; // the text of the last copy step
    std::vector<std::string> _screenshots;
};

} // namespace Drive
