#pragma once
#include <cstdint>
#include <map>

union SDL_Event;

namespace Engine {

class Input;
class Runtime;
class Window;

// Turns the window's events into the runtime's input, focus and quit notifications, and runs the frame loop
// with the real time between frames (paced by the window's vertical sync).
class Platform {
public:
    Platform(Runtime& runtime, Window& window);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    void PumpEvents();
    // Runs frames until quit is requested, or `frames` frames when it is not negative.
    void Run(int frames = -1);

private:
    void Handle(const SDL_Event& e);
    int FingerId(std::int64_t finger, bool release);

    Runtime& _runtime;
    Window& _window;
    Input& _input;
    int _inputHandler;
    std::map<std::int64_t, int> _fingers;
};

} // namespace Engine
