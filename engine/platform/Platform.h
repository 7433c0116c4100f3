#pragma once
#include <cstdint>
#include <map>

union SDL_Event;

namespace Engine {

class Input;
class Runtime;
class Window;

// Turns the window's events into the runtime's input, focus and quit notifications, and runs the frame loop
// with the real time between frames: paced to the display while something changes, waiting for events (or
// the runtime's next timer) at rest.
class Platform {
public:
    Platform(Runtime& runtime, Window& window);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    void PumpEvents();
    // Runs frames until quit is requested; `frames` frames, one after the other, when it is not negative.
    void Run(int frames = -1);

private:
    // Waits until the runtime wants a frame or an event came; true when it waited at rest.
    bool WaitUntilWanted();
    // Seconds between two refreshes of the window's display.
    double DisplayInterval() const;
    void Handle(const SDL_Event& e);
    int FingerId(std::int64_t finger, bool release);

    Runtime& _runtime;
    Window& _window;
    Input& _input;
    int _inputHandler;
    std::map<std::int64_t, int> _fingers;
};

} // namespace Engine
