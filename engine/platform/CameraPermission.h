#pragma once
#include "engine/core/Event.h"

#include <string_view>

namespace Engine {

enum class PermissionState { Ask, Granted, Denied };

// The camera permission as the platform keeps it. A desktop has no system permission for the camera, so the
// answer is the user's own, given once in the app's dialog (shown on PromptRequested) and remembered in the
// preferences store. A request takes the app's focus away and gives it back once answered, as a phone's
// system dialog does, so callers learn the answer from OnFocusChanged.
class CameraPermission {
public:
    static constexpr std::string_view PreferenceKey = "Platform.CameraPermission";

    // Ask until an answer was remembered.
    PermissionState State() const;
    bool IsGranted() const { return State() == PermissionState::Granted; }
    // Sets (and remembers) the state, as the command line or the system settings do; Ask forgets the
    // remembered answer.
    void SetState(PermissionState state);

    // Asks the user when no answer is remembered; otherwise the focus goes and comes back at once with the
    // remembered answer, as a system that does not ask twice.
    void Request();
    // The dialog's answer; ignored when no request is waiting.
    void Answer(bool granted);
    bool IsPrompting() const { return _prompting; }

    // Raised when the dialog should show.
    Event<> PromptRequested;

    static std::string_view Name(PermissionState state);
    // "granted", "denied" or "ask"; false for anything else.
    static bool Parse(std::string_view text, PermissionState& state);

private:
    static void NotifyFocus(bool focused);

    bool _prompting = false;
};

} // namespace Engine
