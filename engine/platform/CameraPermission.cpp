/*
 * Keeps the user's camera decision in the preferences and imitates a system prompt, in which the
 * app loses focus while the question is open and regains it afterwards. Request raises the prompt
 * event and Answer completes it, with a flag linking the two.
 */
#include "engine/platform/CameraPermission.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"

#include <string>

namespace Engine {

PermissionState CameraPermission::State() const {
    PermissionState state = PermissionState::Ask;
    // Parse leaves the state alone when no name matches, so unknown text reads as Ask.
    Parse(Preferences::Current().GetString(PreferenceKey), state);
    return state;
}

void CameraPermission::SetState(PermissionState state) {
    if (state == PermissionState::Ask)
        Preferences::Current().DeleteKey(PreferenceKey);
    else
        Preferences::Current().SetString(PreferenceKey, Name(state));
}

void CameraPermission::Request() {
    NotifyFocus(false);
    // Already decided: focus still goes and returns, so callers waiting for it see the same
    // sequence without a prompt.
    if (State() != PermissionState::Ask) {
        NotifyFocus(true);
        return;
    }
    // Set before the event, so a listener may call Answer from inside its handler.
    _prompting = true;
    PromptRequested.Invoke();
}

void CameraPermission::Answer(bool granted) {
    // Ignores an answer without an open prompt, including a second one.
    if (!_prompting) return;
    _prompting = false;
    SetState(granted ? PermissionState::Granted : PermissionState::Denied);
    Log::Info(std::string("Camera permission ") + (granted ? "granted" : "denied") + " by the user");
    // Comes after the state is stored, so code reacting to focus reads the new decision.
    NotifyFocus(true);
}

std::string_view CameraPermission::Name(PermissionState state) {
    switch (state) {
    case PermissionState::Granted:
        return "granted";
    case PermissionState::Denied:
        return "denied";
    case PermissionState::Ask:
        break;
    }
    return "ask";
}

bool CameraPermission::Parse(std::string_view text, PermissionState& state) {
    for (PermissionState s : {PermissionState::Ask, PermissionState::Granted, PermissionState::Denied})
        if (text == Name(s)) {
            state = s;
            return true;
        }
    return false;
}

void CameraPermission::NotifyFocus(bool focused) {
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->NotifyFocusChanged(focused);
}

} // namespace Engine
