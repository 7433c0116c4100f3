// The camera's three focus components: when each asks for continuous autofocus, and what it logs.
#include "app/ar/Scanning/AutoFocusSettings.h"
#include "app/ar/Scanning/CameraAutofocus.h"
#include "app/ar/Scanning/TapHandler.h"
#include "app/ar/Session/ArPlatform.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

namespace {

// Counts the requests and answers each one inside the call, so both the count and the lines logged
// from the answer are settled as soon as the step that caused them returns.
struct FakeFocus : Ar::Session::ICameraFocus {
    bool accepts = true;
    int requests = 0;
    void SetContinuousAutofocus(std::function<void(bool)> answer) override {
        ++requests;
        answer(accepts);
    }
};

class CameraFocusTest : public testing::Test {
public:
    // Queued pointer events reach the components only when a frame runs its Input phase, so a test
    // that queues a touch must step the harness before it looks at the result.
    CameraFocusTest() {
        Platform().focus = _focus;
        _harness.GetRuntime().AddPhaseHandler(Engine::FramePhase::Input,
                                              [] { Engine::Input::Get().Dispatch(); });
    }
    // The platform is reached through a static accessor and is not a member here, so the fake is
    // taken out of it before the next test. The harness is still alive at this point, since
    // members are destroyed after this body.
    ~CameraFocusTest() override { Platform().Clear(); }

    // The scene name matters to the tests that loop: they unload each case's scene by the name
    // given here.
    template <class T> T& Add(const std::string& scene = "Test") {
        return _harness.EmptyScene(scene).CreateObject("AR Camera").AddComponent<T>();
    }
    Ar::Session::ArPlatform& Platform() { return Ar::Session::ArPlatform::Current(); }
    // A tap of the primary pointer, pressed in one frame and lifted in the next.
    void Tap() {
        Engine::Input::Get().QueuePointer({Engine::PointerPhase::Down, 0, {10, 10}});
        _harness.Step();
        Engine::Input::Get().QueuePointer({Engine::PointerPhase::Up, 0, {10, 10}});
        _harness.Step();
    }
    // Compares whole messages, not parts of them; each match adds one, as true converts to 1.
    int Lines(std::string_view text) {
        int n = 0;
        for (const auto& entry : _harness.Log().Entries()) n += entry.message == text;
        return n;
    }

    Testing::Harness _harness;
    std::shared_ptr<FakeFocus> _focus = std::make_shared<FakeFocus>();
};

// Requests made at each step of a session: a tap before the camera runs, the camera starting, a pause,
// the resume, a tap, then a touch cancelled rather than lifted.
TEST_F(CameraFocusTest, EachComponentAsksAtItsOwnMoments) {
    // Each number is how many new autofocus requests that one step must cause, not a running
    // total.
    struct Case {
        const char* name;
        void (*add)(CameraFocusTest&, const std::string& scene);
        int tapBefore, started, paused, resumed, tapAfter, cancelled;
    };
    // The rows differ mainly in the taps. TapHandler's 1, 1, 0, 1, 1, 0 means it asks on a tap
    // even before the camera runs, CameraAutofocus has 0 before and 1 after, and AutoFocusSettings
    // has 0 for both.
    const Case cases[] = {
        {"CameraAutofocus", [](CameraFocusTest& t, const std::string& s) { t.Add<CameraAutofocus>(s); }, 0, 1,
         0, 1, 1, 0},
        {"AutoFocusSettings", [](CameraFocusTest& t, const std::string& s) { t.Add<AutoFocusSettings>(s); },
         0, 1, 0, 1, 0, 0},
        {"TapHandler", [](CameraFocusTest& t, const std::string& s) { t.Add<TapHandler>(s); }, 1, 1, 0, 1, 1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets what the previous case left in the platform, its started camera included. The
        // focus is set again afterwards, because the case needs it in the cleared platform.
        Platform().Clear();
        Platform().focus = _focus;
        c.add(*this, c.name);
        _harness.Step();
        // The fake's counter keeps growing over all the cases, so each step is measured as a
        // difference: 3 requests before and 4 after give 1.
        auto requestsOf = [&](auto step) {
            const int before = _focus->requests;
            step();
            return _focus->requests - before;
        };
        EXPECT_EQ(requestsOf([&] { Tap(); }), c.tapBefore);
        EXPECT_EQ(requestsOf([&] { Platform().NotifyStarted(); }), c.started);
        EXPECT_EQ(requestsOf([&] { Platform().paused.Invoke(true); }), c.paused);
        EXPECT_EQ(requestsOf([&] { Platform().paused.Invoke(false); }), c.resumed);
        EXPECT_EQ(requestsOf([&] { Tap(); }), c.tapAfter);
        // Press and cancel arrive in the same frame with no lift, so this must not count as a tap,
        // even for the components that react to one.
        EXPECT_EQ(requestsOf([&] {
                      Engine::Input::Get().QueuePointer({Engine::PointerPhase::Down, 0, {10, 10}});
                      Engine::Input::Get().QueuePointer({Engine::PointerPhase::Cancel, 0, {10, 10}});
                      _harness.Step();
                  }),
                  c.cancelled);
        // A component left alive would also hear the next case's events and add to its counts. The
        // unload is asynchronous, so frames are stepped to let it go through.
        _harness.GetRuntime().GetScenes().UnloadAsync(c.name);
        _harness.Step(2);
    }
}

TEST_F(CameraFocusTest, CameraAutofocusLogsOnceForEachStartOrResumeButNotForTaps) {
    for (const bool accepts : {true, false}) {
        SCOPED_TRACE(accepts);
        // A camera still marked as started from the first pass would be asked at the new
        // component's first frame too, which could add a line to the two expected below.
        Platform().Clear();
        Platform().focus = _focus;
        _focus->accepts = accepts;
        _harness.Log().Clear();
        const std::string scene = accepts ? "Accepted" : "Refused";
        Add<CameraAutofocus>(scene);
        _harness.Step();
        Platform().NotifyStarted();
        Platform().paused.Invoke(false);
        // By the table in the test above, this tap causes a third request. Two log lines for three
        // requests therefore show that the answer to a tap is not logged.
        Tap();
        const char* said =
            accepts ? "Focus mode set to autofocus" : "Failed to set focus mode (unsupported mode)";
        const char* unsaid =
            accepts ? "Failed to set focus mode (unsupported mode)" : "Focus mode set to autofocus";
        EXPECT_EQ(Lines(said), 2) << "the start and the resume, each answered once";
        EXPECT_EQ(Lines(unsaid), 0);
        _harness.GetRuntime().GetScenes().UnloadAsync(scene);
        _harness.Step(2);
    }
}

TEST_F(CameraFocusTest, AutoFocusSettingsLogsBeforeEachRequest) {
    _harness.Log().Clear();
    Add<AutoFocusSettings>();
    _harness.Step();
    Platform().NotifyStarted();
    // Lines and requests are compared in pairs, 1 and 1 after the start, then 2 and 2 after the
    // resume, so neither may happen without the other.
    EXPECT_EQ(Lines("The focus of the device camera is set to 'Auto'"), 1);
    EXPECT_EQ(_focus->requests, 1);
    Platform().paused.Invoke(false);
    EXPECT_EQ(Lines("The focus of the device camera is set to 'Auto'"), 2);
    EXPECT_EQ(_focus->requests, 2);
}

TEST_F(CameraFocusTest, ACameraAlreadyRunningAtTheFirstFrameIsAskedThen) {
    // The start is announced before the component exists, so the component cannot hear it and must
    // find out at its first frame that the camera runs.
    Platform().NotifyStarted();
    auto& focus = Add<CameraAutofocus>();
    EXPECT_FALSE(focus.arInitialized);
    _harness.Step();
    EXPECT_TRUE(focus.arInitialized);
    EXPECT_EQ(_focus->requests, 1);
    EXPECT_EQ(Lines("Focus mode set to autofocus"), 1);
}

TEST_F(CameraFocusTest, WithoutACameraTheRequestFailsAndSaysSo) {
    // With no focus object there is nobody to call the answer back, so the component itself has to
    // notice the null pointer and log the failure.
    Platform().focus.reset();
    Add<CameraAutofocus>();
    _harness.Step();
    Platform().NotifyStarted();
    EXPECT_EQ(Lines("Failed to set focus mode (unsupported mode)"), 1);
}

TEST_F(CameraFocusTest, AnAnswerArrivingAfterTheComponentWentIsDropped) {
    struct LateFocus : Ar::Session::ICameraFocus {
        // Keeps the answers instead of calling them, so that the test decides when they arrive.
        std::vector<std::function<void(bool)>> pending;
        void SetContinuousAutofocus(std::function<void(bool)> answer) override {
            pending.push_back(std::move(answer));
        }
    };
    auto late = std::make_shared<LateFocus>();
    Platform().focus = late;
    auto& focus = Add<CameraAutofocus>();
    _harness.Step();
    Platform().NotifyStarted();
    ASSERT_EQ(late->pending.size(), 1u);
    // The request is still unanswered when its component goes; the frame after lets the
    // destruction take effect before the answer is given.
    Engine::Destroy(focus.GetSceneObject());
    _harness.Step();
    // The answer is positive, so had it been handled as usual, the success line would be in the
    // log. The callback outlives the component and must not touch it.
    late->pending.front()(true);
    EXPECT_EQ(Lines("Focus mode set to autofocus"), 0);
}

} // namespace
