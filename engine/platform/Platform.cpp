#include "engine/platform/Platform.h"

#include "engine/core/Runtime.h"
#include "engine/platform/DisplayWatch.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/UiSystem.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace Engine {

namespace {

bool MapKey(SDL_Keycode code, Key& key) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key = Key::Escape; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Enter; return true;
    case SDLK_BACKSPACE: key = Key::Backspace; return true;
    case SDLK_TAB: key = Key::Tab; return true;
    default: return false;
    }
}

} // namespace

Platform::Platform(Runtime& runtime, Window& window)
    : _runtime(runtime), _window(window), _input(runtime.Service<Input>()) {
    _inputHandler = _runtime.AddPhaseHandler(FramePhase::Input, [this] { _input.Dispatch(); });
    // Touches arrive as fingers; the mouse copies SDL would make of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

Platform::~Platform() { _runtime.RemovePhaseHandler(_inputHandler); }

int Platform::FingerId(std::int64_t finger, bool release) {
    auto it = _fingers.find(finger);
    int id = 0;
    if (it != _fingers.end()) {
        id = it->second;
    } else {
        // The lowest id not in use, so ids stay small like a phone's and the first touch is the primary.
        for (id = 0;; ++id)
            if (std::none_of(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.second == id; })) break;
        _fingers[finger] = id;
    }
    if (release) _fingers.erase(finger);
    return id;
}

void Platform::Handle(const SDL_Event& e) {
    // Window points to frame pixels, y flipped: the UI's screen space has its origin at the lower-left.
    const float sx = _window.PixelScaleX(), sy = _window.PixelScaleY();
    const auto height = static_cast<float>(_window.PixelHeight());
    switch (e.type) {
    case SDL_QUIT: _runtime.RequestQuit(); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _runtime.NotifyFocusChanged(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _runtime.NotifyFocusChanged(false);
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) _runtime.RequestQuit();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
        _input.QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, 0,
                             {e.button.x * sx, height - e.button.y * sy}});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        _input.QueuePointer({PointerPhase::Move, 0, {e.motion.x * sx, height - e.motion.y * sy}});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const PointerPhase phase = e.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                   : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
        const int id = FingerId(e.tfinger.fingerId, phase == PointerPhase::Up);
        _input.QueuePointer({phase, id,
                             {e.tfinger.x * static_cast<float>(_window.PixelWidth()),
                              height - e.tfinger.y * height}});
        break;
    }
    case SDL_KEYDOWN: {
        Key key;
        if (MapKey(e.key.keysym.sym, key)) _input.QueueKey(key);
        break;
    }
    case SDL_TEXTINPUT: _input.QueueText(e.text.text); break;
    default: break;
    }
}

void Platform::PumpEvents() {
    if (DisplayWatch::IsLost()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e) && !DisplayWatch::IsLost()) Handle(e);
    if (DisplayWatch::IsLost()) {
        Log::Error("Platform: the display is gone; saving and quitting");
        _runtime.RequestQuit();
        return;
    }
    _runtime.Service<UiSystem>().SetScreenSize(
        {static_cast<float>(_window.PixelWidth()), static_cast<float>(_window.PixelHeight())});
    // Text input (the on-screen keyboard where there is one) is on while an input field has the focus.
    const bool wanted = _runtime.Service<KeyboardFocus>().GetFocused() != nullptr;
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wanted) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
}

void Platform::Run(int frames) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int i = 0; frames < 0 || i < frames; ++i) {
        PumpEvents();
        if (_runtime.IsQuitRequested()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a debugger, a suspended laptop) must not fast-forward every timer at once.
        const double delta = std::min(0.25, static_cast<double>(now - last) / frequency);
        last = now;
        _runtime.Step(delta);
    }
}

} // namespace Engine
