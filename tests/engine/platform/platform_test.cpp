#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/ui/PointerRouter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

namespace {

class FocusProbe : public Component {
public:
    std::vector<bool> changes;

protected:
    void OnFocusChanged(bool focused) override { changes.push_back(focused); }
};

// SDL's display-less video driver gives a real window and event queue on a build machine.
class PlatformEventsTest : public ::testing::Test {
protected:
    // The GL driver stays loaded for the whole suite: loading and unloading it per test leaks what Mesa
    // allocates once on load, which leak checkers then report against a library no longer there.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        _window = Window::Create("test", 450, 800, WindowVisibility::Hidden);
        ASSERT_NE(_window, nullptr);
        _runtime = std::make_unique<Runtime>();
        _runtime->GetScenes().CreateScene("Test");
        _platform = std::make_unique<Platform>(*_runtime, *_window);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        _platform.reset();
        _runtime.reset();
        _window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION)
            e.motion.x = x, e.motion.y = y;
        else
            e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        return e;
    }
    void Frame() {
        _platform->PumpEvents();
        _runtime->Step(1.0 / 60);
    }

    std::unique_ptr<Window> _window;
    std::unique_ptr<Runtime> _runtime;
    std::unique_ptr<Platform> _platform;
};

TEST_F(PlatformEventsTest, MouseIsPointerZeroInScreenSpaceWithYUp) {
    std::vector<PointerInput> seen;
    Input::Get().PointerChanged.Add([&](const PointerInput& p) { seen.push_back(p); });
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Push(Mouse(SDL_MOUSEMOTION, 110, 210));
    Frame();
    EXPECT_TRUE(Input::Get().IsPointerDown(0));
    EXPECT_FALSE(Input::Get().WasPointerReleased(0));
    Push(Mouse(SDL_MOUSEBUTTONUP, 110, 210));
    Frame();
    EXPECT_TRUE(Input::Get().WasPointerReleased(0)) << "released in this frame";
    Frame();
    EXPECT_FALSE(Input::Get().WasPointerReleased(0)) << "only in the frame of the release";
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, PointerPhase::Down);
    EXPECT_EQ(seen[0].pointerId, 0);
    EXPECT_FLOAT_EQ(seen[0].position.x, 100 * _window->PixelScaleX());
    EXPECT_FLOAT_EQ(seen[0].position.y, _window->PixelHeight() - 200 * _window->PixelScaleY());
    EXPECT_EQ(seen[2].phase, PointerPhase::Up);
    EXPECT_FALSE(Input::Get().IsPointerDown(0));
}

TEST_F(PlatformEventsTest, FingersGetSmallDistinctIdsReusedAfterRelease) {
    auto finger = [](Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = 0.5f, e.tfinger.y = 0.25f;
        return e;
    };
    Push(finger(SDL_FINGERDOWN, 9001));
    Push(finger(SDL_FINGERDOWN, 9002));
    Frame();
    EXPECT_EQ(Input::Get().PointersDown(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(PointerRouter::Current().IsPrimaryDown()) << "the first finger is the primary pointer";
    Push(finger(SDL_FINGERUP, 9001));
    Push(finger(SDL_FINGERDOWN, 9003));
    Frame();
    EXPECT_EQ(Input::Get().PointersDown(), (std::vector<int>{0, 1})) << "the freed id 0 is given again";
    EXPECT_TRUE(Input::Get().WasPointerReleased(0));
    EXPECT_FALSE(Input::Get().WasPointerReleased(1)) << "the second finger is still down";
    EXPECT_FLOAT_EQ(Input::Get().LastPointerPosition().y, _window->PixelHeight() * 0.75f);
}

TEST_F(PlatformEventsTest, EscapeIsTheBackKeyAndTextArrivesInTheFrame) {
    int backs = 0;
    std::string typed;
    Input::Get().BackPressed.Add([&] { ++backs; });
    Input::Get().TextEntered.Add([&](const std::string& t) { typed += t; });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "é");
    Push(text);
    _platform->PumpEvents();
    EXPECT_EQ(backs, 0) << "dispatched in the frame's input phase, not while pumping";
    _runtime->Step(1.0 / 60);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(typed, "é");
}

TEST_F(PlatformEventsTest, FocusAndQuitReachTheRuntime) {
    auto& probe = _runtime->GetScenes().GetActive()->CreateObject("Probe").AddComponent<FocusProbe>();
    auto window = [&](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = SDL_GetWindowID(_window->Handle());
        return e;
    };
    Push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Frame();
    EXPECT_EQ(probe.changes, (std::vector<bool>{false, true}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    _platform->Run();
    EXPECT_TRUE(_runtime->IsQuitRequested()) << "Run returns once quit is asked";
}

} // namespace
