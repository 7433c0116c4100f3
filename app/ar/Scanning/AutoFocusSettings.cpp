/*
 * Requests autofocus after a log line; a pause requests nothing, its end does.
 */
#include "app/ar/Scanning/AutoFocusSettings.h"

#include "engine/core/Log.h"

void AutoFocusSettings::SetCameraFocusToAuto() {
    Engine::Log::Info("The focus of the device camera is set to 'Auto'");
    RequestAutofocus();
}

void AutoFocusSettings::OnPaused(bool paused) {
    if (!paused) SetCameraFocusToAuto();
}
