/*
 * Plays a script of steps against the running app from a handler in the frame's input phase.
 * OnFrame takes the current step and calls Advance, which acts through queued input, the screen
 * registry or a service and answers done, pending or failed; Gesture and Screenshot do the longer
 * ones. The frames of a step share _phase, which is 0 until the step starts acting, and
 * _stepStart, which Elapsed counts from. The first failure, or the end of the script, sets the
 * status and asks the runtime to quit.
 */
#include "app/driver/Driver.h"

#include "app/api/Managers/WineManager.h"
#include "app/core/Static/AppFolders.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/lists/History/HistoryManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"
#include "sdk/ar/CameraChoice.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace Drive {

namespace {

// How long a long press holds, and how long a screenshot waits at most for tweens to settle.
constexpr double LongPressSeconds = 0.8;
constexpr double SettleSeconds = 2.0;
constexpr float ScrollSeconds = 0.3f;

} // namespace

Driver::Driver(Engine::Runtime& runtime, std::vector<DriverStep> steps, Options options)
    : _runtime(runtime), _steps(std::move(steps)), _options(std::move(options)), _reader(runtime) {
    _handler = _runtime.AddPhaseHandler(Engine::FramePhase::Input, [this] { OnFrame(); });
}

// The handler captures this, so it has to be removed before the driver is gone; the runtime must
// outlive the driver.
Driver::~Driver() { _runtime.RemovePhaseHandler(_handler); }

// Gives the first step, in script order, that names a screen the reader does not know, or null.
// WaitFor is left out because its text may be a visible text instead of a key. The pointer refers
// into _steps.
const DriverStep* Driver::FindUnknownScreenKey() const {
    const std::vector<std::string> keys = _reader.ScreenKeys();
    for (const DriverStep& step : _steps)
        if ((step.kind == StepKind::ExpectScreen || step.kind == StepKind::Close ||
             step.kind == StepKind::Show || step.kind == StepKind::Hide) &&
            std::find(keys.begin(), keys.end(), step.text) == keys.end())
            return &step;
    return nullptr;
}

double Driver::Elapsed() const { return Engine::Time::RealTimeSinceStartup() - _stepStart; }

void Driver::OnFrame() {
    // A script plays over frames: a host that waits at rest must keep stepping while it runs.
    if (_status == Status::Running) _runtime.Demand().Request();
    // Steps that finish at once run in the same frame; the loop leaves at the first pending one.
    // An empty script passes on its first frame.
    while (_status == Status::Running && _index < _steps.size()) {
        const DriverStep& step = _steps[_index];
        // The time limit runs from the step's first frame, even while a tap waits for its target to
        // settle; the step's own clock (waits, gestures) from the frame it starts acting.
        if (!_stepBegun) {
            // The time limit is measured with steady_clock, apart from the engine time that
            // Elapsed reads.
            _wallStart = std::chrono::steady_clock::now();
            _stepBegun = true;
        }
        // The step's clock restarts on each frame that begins in phase 0, so a pending step has to
        // raise _phase for Elapsed to grow. A wait of 2 s begun at 10.0 moves to phase 1, keeps
        // 10.0 as its start and is done at 12.0.
        if (_phase == 0) _stepStart = Engine::Time::RealTimeSinceStartup();
        const Outcome outcome = Advance(step);
        if (outcome == Outcome::Failed) {
            _failure = fmt::format("drive: line {}: {}: {}\n{}", step.line, step.source, _reason,
                                   _reader.Describe());
            return Finish(Status::Failed);
        }
        if (outcome == Outcome::Pending) {
            // A WaitFor with its own positive seconds uses those; a Wait gets its length on top of
            // the general limit, so 30 s with a limit of 10 may take 40. Only a pending outcome is
            // checked against it, so a step that completes late still passes.
            const double limit = (step.kind == StepKind::WaitFor && step.seconds > 0) ? step.seconds
                                 : step.kind == StepKind::Wait ? step.seconds + _options.stepTimeLimit
                                                               : _options.stepTimeLimit;
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - _wallStart;
            if (spent.count() <= limit) return;
            // A reason left by a pending step, such as a tap whose target was covered, is kept
            // behind the timeout text.
            _reason = fmt::format("not done after {:g} s", limit) + (_reason.empty() ? "" : ": " + _reason);
            _failure = fmt::format("drive: line {}: {}: {}\n{}", step.line, step.source, _reason,
                                   _reader.Describe());
            return Finish(Status::Failed);
        }
        // All per-step state is put back here; a leftover _phase would make the next step skip its
        // first action, and a leftover reason would show up in its timeout.
        ++_index;
        _phase = 0;
        _stepBegun = false;
        _reason.clear();
        // Steps after a Quit are not played, and the script counts as passed.
        if (step.kind == StepKind::Quit) break;
    }
    if (_status == Status::Running) Finish(Status::Passed);
}

// Once the status is no longer running, OnFrame does nothing on the frames that may still come
// before the app quits.
void Driver::Finish(Status status) {
    _status = status;
    _runtime.RequestQuit();
}

Driver::Outcome Driver::Fail(std::string reason) {
    _reason = std::move(reason);
    return Outcome::Failed;
}

// Called once a frame for the same step until it is done or has failed. What must happen once,
// such as queueing input, is therefore done in phase 0 alone.
Driver::Outcome Driver::Advance(const DriverStep& step) {
    auto& input = _runtime.Service<Engine::Input>();
    // Steps that queue input finish on the next frame, once the input was handled.
    auto queued = [this] { return _phase++ == 0 ? Outcome::Pending : Outcome::Done; };
    switch (step.kind) {
    case StepKind::WaitFor: {
        const std::vector<std::string> keys = _reader.ScreenKeys();
        // A registered screen key wins over a visible text of the same wording.
        const bool isKey = std::find(keys.begin(), keys.end(), step.text) != keys.end();
        ++_phase;
        return (isKey ? _reader.IsScreenShown(step.text) : _reader.IsTextVisible(step.text))
                   ? Outcome::Done
                   : Outcome::Pending;
    }
    case StepKind::Tap:
    case StepKind::LongPress:
    case StepKind::Scroll:
    case StepKind::Swipe:
        return Gesture(step);
    case StepKind::Type:
        if (_phase == 0) {
            if (!_runtime.Service<Engine::KeyboardFocus>().GetFocused())
                return Fail("no input field has the focus");
            input.QueueText(step.text);
        }
        return queued();
    case StepKind::Erase:
        if (_phase == 0) {
            if (!_runtime.Service<Engine::KeyboardFocus>().GetFocused())
                return Fail("no input field has the focus");
            for (int i = 0; i < step.count; ++i) input.QueueKey(Engine::Key::Backspace);
        }
        return queued();
    case StepKind::Back:
        if (_phase == 0) input.QueueKey(Engine::Key::Escape);
        return queued();
    case StepKind::LoadScene: {
        // Loads a scene over the others (the AR scene before its tab opens it), done once it is loaded.
        Engine::Scenes& scenes = Engine::Scenes::Get();
        // The load is asked for once, on the first frame; a scene already loaded makes the step
        // done at once.
        if (_phase == 0 && !scenes.IsLoaded(step.text))
            scenes.LoadAsync(step.text, Engine::LoadSceneMode::Additive);
        ++_phase;
        return scenes.IsLoaded(step.text) ? Outcome::Done : Outcome::Pending;
    }
    case StepKind::Camera: {
        std::string source = step.text;
        constexpr std::string_view Virtual = "virtual:";
        // A relative path gets the assets folder put in front: with assets in /data,
        // "virtual:room" becomes "virtual:/data/room". The empty path component adds the closing
        // separator. A path starting with '/', a '?' straight after the prefix, and a bare
        // "virtual:" stay as they are.
        if (source.starts_with(Virtual) && source.size() > Virtual.size() && source[Virtual.size()] != '/' &&
            source[Virtual.size()] != '?')
            source.insert(Virtual.size(), (Static::AppFolders::Assets() / "").string());
        _runtime.Service<Sdk::Ar::CameraChoice>().source = source;
        return Outcome::Done;
    }
    case StepKind::Enter:
        // Focus is checked before queueing and not on the second frame, when handling the key may
        // already have taken it away.
        if (_phase == 0) {
            if (!_runtime.Service<Engine::KeyboardFocus>().GetFocused())
                return Fail("no input field has the focus");
            input.QueueKey(Engine::Key::Enter);
        }
        return queued();
    case StepKind::Close:
        // What a sheet's own close control does; done once the screen has gone (after its exit).
        if (_phase++ == 0) {
            // Checked on the first frame only, since later the screen being gone is the success.
            // Without a GUI manager nothing hides it, and the step ends at its time limit.
            if (!_reader.IsScreenShown(step.text))
                return Fail(fmt::format("the screen \"{}\" is not shown", step.text));
            if (auto* gui = Managers::GuiManager::Instance()) gui->HideScreen(step.text);
        }
        return _reader.IsScreenShown(step.text) ? Outcome::Pending : Outcome::Done;
    case StepKind::Wait:
        // Raising _phase keeps the start time fixed; otherwise the wait would begin again on each
        // frame.
        return Elapsed() >= step.seconds ? Outcome::Done : (++_phase, Outcome::Pending);
    // The expect steps judge the current frame and do not wait; text that takes time to appear
    // needs a WaitFor before them.
    case StepKind::ExpectText:
        return _reader.IsTextVisible(step.text) ? Outcome::Done
                                                : Fail(fmt::format("no visible text \"{}\"", step.text));
    case StepKind::ExpectNoText:
        return _reader.IsTextVisible(step.text) ? Fail(fmt::format("\"{}\" is on screen", step.text))
                                                : Outcome::Done;
    case StepKind::ExpectScreen:
        return _reader.IsScreenShown(step.text)
                   ? Outcome::Done
                   : Fail(fmt::format("the screen \"{}\" is not shown", step.text));
    case StepKind::Screenshot:
        return Screenshot(step);
    case StepKind::SetPref: {
        auto& preferences = Engine::Preferences::Current();
        int number = 0;
        // The value is stored as an integer only when the whole text is one that fits an int: "12"
        // and "-5" are, while "12a", "+5", an empty text or a number too large is stored as a
        // string.
        const auto [end, error] =
            std::from_chars(step.value.data(), step.value.data() + step.value.size(), number);
        const bool stored = error == std::errc() && end == step.value.data() + step.value.size()
                                ? preferences.SetInt(step.text, number)
                                : preferences.SetString(step.text, step.value);
        return stored ? Outcome::Done : Fail("the preferences store refused it");
    }
    case StepKind::Network:
        // Any word other than "on" and "off" selects the stalled network.
        _runtime.Service<Engine::Net::WebRequests>().SetNetwork(
            step.network == "on"    ? Engine::Net::WebRequests::Network::Online
            : step.network == "off" ? Engine::Net::WebRequests::Network::Offline
                                    : Engine::Net::WebRequests::Network::Stalled);
        return Outcome::Done;
    case StepKind::Show:
    case StepKind::Hide: {
        // For pages no tap reaches yet: the registry shows or hides the screen as the app's code would.
        auto* gui = Managers::GuiManager::Instance();
        if (!gui || !gui->GetScreen(step.text)) return Fail(fmt::format("no screen \"{}\"", step.text));
        step.kind == StepKind::Show ? gui->DisplayScreen(step.text) : gui->HideScreen(step.text);
        // Unlike Close, this does not wait for the screen to finish appearing or leaving.
        return Outcome::Done;
    }
    case StepKind::Copy: {
        const auto labels = _reader.Labels();
        const auto label = std::find_if(labels.begin(), labels.end(), [&step](const ScreenReader::Label& l) {
            // The path has to match exactly, and the first visible label with it is taken.
            return l.visible && ScreenReader::PathOf(l.text->GetSceneObject()) == step.text;
        });
        if (label == labels.end()) return Fail(fmt::format("no visible text at \"{}\"", step.text));
        // Empty text is refused because Paste takes an empty _copied to mean that nothing was
        // copied. The copy stays until the next Copy, so it can be pasted more than once.
        if (label->shown.empty()) return Fail(fmt::format("the text at \"{}\" is empty", step.text));
        _copied = label->shown;
        return Outcome::Done;
    }
    case StepKind::Paste:
        if (_phase == 0) {
            if (_copied.empty()) return Fail("nothing was copied");
            if (!_runtime.Service<Engine::KeyboardFocus>().GetFocused())
                return Fail("no input field has the focus");
            input.QueueText(_copied);
        }
        return queued();
    case StepKind::ExpectOpened: {
        // Only the recording opener keeps a list of addresses; with another one the step fails, as
        // there is nothing to check.
        const auto* opener = dynamic_cast<const Engine::RecordingUrlOpener*>(
            &_runtime.Service<Engine::Application>().GetUrlOpener());
        if (!opener) return Fail("the URL opener of this run records no address");
        const auto& opened = opener->Opened();
        // Part of an address is enough, and the whole recorded list is searched, not just what the
        // last step opened.
        return std::any_of(
                   opened.begin(), opened.end(),
                   [&step](const std::string& url) { return url.find(step.text) != std::string::npos; })
                   ? Outcome::Done
                   : Fail(fmt::format("no address holding \"{}\" was opened ({} opened)", step.text,
                                      opened.size()));
    }
    case StepKind::OpenWine: {
        // As a scan does: the catalogue's wine of that EAN, on its sheet.
        auto* wines = Managers::WineManager::Instance();
        if (!wines) return Fail("no wine manager");
        // Done without waiting for the sheet, and a missing history manager is passed over.
        wines->SearchAndDisplayWineScreen(step.text);
        if (auto* history = History::HistoryManager::Instance()) history->AddWineToHistory(step.text);
        return Outcome::Done;
    }
    case StepKind::Quit:
        return Outcome::Done;
    }
    return Fail("unknown step");
}

// Phase 0 finds the target and presses, phase 1 moves and then releases, and phase 2 gives the
// release a frame to be handled. A tap on a settled target thus presses on the first frame,
// releases on the second and is done on the third.
Driver::Outcome Driver::Gesture(const DriverStep& step) {
    auto& input = _runtime.Service<Engine::Input>();
    if (_phase == 0) {
        if (step.kind == StepKind::Swipe) {
            const ScreenReader::Aim start = _reader.Locate({StepTarget::Kind::Point, {}, step.from});
            const ScreenReader::Aim end = _reader.Locate({StepTarget::Kind::Point, {}, step.to});
            // Both ends are checked before anything is pressed, so a bad one fails the step
            // without leaving a pointer down.
            if (!start.error.empty() || !end.error.empty())
                return Fail(start.error.empty() ? end.error : start.error);
            _from = start.point;
            _to = end.point;
            _gestureSeconds = step.seconds;
        } else {
            const ScreenReader::Aim aim = _reader.Locate(step.target);
            // Has to come before the error test, since a passing aim carries an error text too.
            // _phase stays 0, so the target is located afresh next frame and a long press still
            // gets its full time afterwards.
            if (aim.passing) {
                // A page opens or closes over the target: the tap waits for it, as a user would.
                _reason = aim.error;
                return Outcome::Pending;
            }
            if (!aim.error.empty()) return Fail(aim.error);
            _from = _to = aim.point;
            _gestureSeconds = step.kind == StepKind::LongPress ? LongPressSeconds : 0;
            if (step.kind == StepKind::Scroll) {
                // The finger moves up to bring what is further down into view; y grows upwards here.
                _to = _from + Engine::Vector2{0, step.distance};
                _gestureSeconds = ScrollSeconds;
            }
        }
        input.QueuePointer({Engine::PointerPhase::Down, 0, _from});
        _phase = 1;
        return Outcome::Pending;
    }
    if (_phase == 2) return Outcome::Done;
    // Time counts from the press, as _phase 1 stops the clock from restarting. A scroll of 300 is
    // 100 along after 0.1 of its 0.3 s. A tap has zero seconds and goes straight to 1, which also
    // avoids dividing by zero.
    const double t = _gestureSeconds > 0 ? std::min(1.0, Elapsed() / _gestureSeconds) : 1.0;
    const Engine::Vector2 at = _from + (_to - _from) * static_cast<float>(t);
    // A tap or long press has equal ends and sends no move, so it cannot be mistaken for a drag.
    if (_to.x != _from.x || _to.y != _from.y) input.QueuePointer({Engine::PointerPhase::Move, 0, at});
    if (t < 1.0) return Outcome::Pending;
    input.QueuePointer({Engine::PointerPhase::Up, 0, _to});
    _phase = 2;
    return Outcome::Pending;
}

Driver::Outcome Driver::Screenshot(const DriverStep& step) {
    // A screen caught halfway through its opening would show neither page; tweens settle first.
    if (Engine::TweenSystem::Current().RunningCount() > 0 && Elapsed() < SettleSeconds) {
        // Leaving phase 0 lets Elapsed grow, so a tween that never ends delays the picture by
        // SettleSeconds at most.
        ++_phase;
        return Outcome::Pending;
    }
    // A relative name goes under the screenshot folder when one is set: "a.png" with "out" gives
    // "out/a.png". An absolute path is used as it is.
    std::filesystem::path file(step.text);
    if (file.is_relative() && !_options.screenshotFolder.empty())
        file = std::filesystem::path(_options.screenshotFolder) / file;
    std::error_code error;
    // The error is not looked at here: if the folder cannot be made, writing the picture into it
    // fails below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // A run given no screenshot function fails the step as well; only files reported as written
    // are added to _screenshots.
    if (!_options.screenshot || !_options.screenshot(file.string()))
        return Fail("cannot write the screenshot " + file.string());
    _screenshots.push_back(file.string());
    Engine::Log::Info("Screenshot saved to " + std::filesystem::absolute(file).string());
    return Outcome::Done;
}

} // namespace Drive
