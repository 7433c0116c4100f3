#include "engine/platform/Platform.h"

#include "engine/core/Runtime.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DisplayWatch.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/UiSystem.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// At rest the loop still looks at the display this often, so that its loss is noticed.
constexpr int LongestWaitMs = 500;
// While transfers run, the sockets are watched in slices this long, input being looked at in between.
constexpr int NetworkSliceMs = 10;

bool MapKey(SDL_Keycode code, Uint16 modifiers, Key& key) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool command = (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        key = Key::Escape;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        key = Key::Enter;
        return true;
    case SDLK_BACKSPACE:
        key = Key::Backspace;
        return true;
    case SDLK_TAB:
        key = Key::Tab;
        return true;
    case SDLK_DELETE:
        key = Key::Delete;
        return true;
    case SDLK_LEFT:
        key = shift ? Key::SelectLeft : Key::Left;
        return true;
    case SDLK_RIGHT:
        key = shift ? Key::SelectRight : Key::Right;
        return true;
    case SDLK_HOME:
        key = shift ? Key::SelectHome : Key::Home;
        return true;
    case SDLK_END:
        key = shift ? Key::SelectEnd : Key::End;
        return true;
    case SDLK_a:
    case SDLK_c:
    case SDLK_x:
    case SDLK_v:
        if (!command) return false;
        key = code == SDLK_a   ? Key::SelectAll
              : code == SDLK_c ? Key::Copy
              : code == SDLK_x ? Key::Cut
                               : Key::Paste;
        return true;
    case SDLK_PASTE:
        key = Key::Paste;
        return true;
    case SDLK_COPY:
        key = Key::Copy;
        return true;
    case SDLK_CUT:
        key = Key::Cut;
        return true;
    default:
        return false;
    }
}

std::string ReadSystemClipboard() {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

} // namespace

Platform::Platform(Runtime& runtime, Window& window)
    : _runtime(runtime), _window(window), _input(runtime.Service<Input>()) {
    _inputHandler = _runtime.AddPhaseHandler(FramePhase::Input, [this] { _input.Dispatch(); });
    // Touches arrive as fingers; the mouse copies SDL would make of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    _runtime.Service<Clipboard>().Connect(
        {ReadSystemClipboard, [](const std::string& text) { SDL_SetClipboardText(text.c_str()); }});
}

Platform::~Platform() {
    _runtime.RemovePhaseHandler(_inputHandler);
    _runtime.Service<Clipboard>().Connect({});
}

int Platform::FingerId(std::int64_t finger, bool release) {
    auto it = _fingers.find(finger);
    int id = 0;
    if (it != _fingers.end()) {
        id = it->second;
    } else {
        // The lowest id not in use, so ids stay small like a phone's and the first touch is the primary.
        for (id = 0;; ++id)
            if (std::none_of(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.second == id; }))
                break;
        _fingers[finger] = id;
    }
    if (release) _fingers.erase(finger);
    return id;
}

void Platform::Handle(const SDL_Event& e) {
    _runtime.Demand().Request(); // whatever the window reports may change what it must show
    // Window points to frame pixels, y flipped: the UI's screen space has its origin at the lower-left.
    const float sx = _window.PixelScaleX(), sy = _window.PixelScaleY();
    const auto height = static_cast<float>(_window.PixelHeight());
    switch (e.type) {
    case SDL_QUIT:
        _runtime.RequestQuit();
        break;
    case SDL_WINDOWEVENT:
        // Shown, uncovered, resized...: what the window showed may be gone.
        _window.MarkDamaged();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _runtime.NotifyFocusChanged(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _runtime.NotifyFocusChanged(false);
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) _runtime.RequestQuit();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
        _input.QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                             0,
                             {e.button.x * sx, height - e.button.y * sy}});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        _input.QueuePointer({PointerPhase::Move, 0, {e.motion.x * sx, height - e.motion.y * sy}});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
        const int id = FingerId(e.tfinger.fingerId, phase == PointerPhase::Up);
        _input.QueuePointer(
            {phase,
             id,
             {e.tfinger.x * static_cast<float>(_window.PixelWidth()), height - e.tfinger.y * height}});
        break;
    }
    case SDL_KEYDOWN: {
        Key key;
        if (MapKey(e.key.keysym.sym, e.key.keysym.mod, key)) _input.QueueKey(key);
        break;
    }
    case SDL_TEXTINPUT:
        _input.QueueText(e.text.text);
        break;
    case SDL_TEXTEDITING:
        _input.QueueComposition(e.edit.text);
        break;
    default:
        break;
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
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

double Platform::DisplayInterval() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_window.Handle(), &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60;
}

bool Platform::WaitUntilWanted() {
    auto& net = _runtime.Service<Net::WebRequests>();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    bool waited = false;
    while (!DisplayWatch::IsLost()) {
        // The runtime's clock stands still while it waits: what it wants is counted from the start.
        const double waitedSeconds = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        const double left = _runtime.SecondsUntilFrameWanted() - waitedSeconds;
        if (left <= 0) break;
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) break;
        waited = true;
        const int ms = static_cast<int>(std::min<double>(LongestWaitMs, std::ceil(left * 1000)));
        if (net.InFlightCount() > 0) {
            net.WaitForActivity(std::chrono::milliseconds(std::min(ms, NetworkSliceMs)));
            net.PollBetweenFrames();
        } else {
            SDL_WaitEventTimeout(nullptr, ms); // leaves the event in the queue for PumpEvents
        }
    }
    return waited;
}

void Platform::Run(int frames) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double interval = DisplayInterval();
    Uint64 last = SDL_GetPerformanceCounter();
    for (int i = 0; frames < 0 || i < frames; ++i) {
        bool rested = false;
        if (frames < 0) {
            rested = WaitUntilWanted();
            // Without a vertical sync that holds the swap (a virtual display), frames keep the display's
            // pace.
            const double early =
                interval - static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
            if (!rested && early > 0.001) SDL_Delay(static_cast<Uint32>(early * 1000));
        }
        PumpEvents();
        if (_runtime.IsQuitRequested()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        double delta = static_cast<double>(now - last) / frequency;
        last = now;
        if (rested) {
            // Time at rest passes without frames; the frame after it moves on by one display interval.
            _runtime.PassIdleTime(delta - std::min(delta, interval));
            delta = std::min(delta, interval);
        }
        // A long stall (a debugger, a suspended laptop) must not fast-forward every timer at once.
        _runtime.Step(std::min(0.25, delta));
    }
}

} // namespace Engine
