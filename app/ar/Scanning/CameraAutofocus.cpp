/*
 * Turns camera start and session resume into autofocus requests whose answer is logged; touches
 * ask without an answer.
 */
#include "app/ar/Scanning/CameraAutofocus.h"

#include "engine/core/Log.h"

void CameraAutofocus::SetAutofocus() {
    RequestAutofocus([](bool accepted) {
        if (accepted)
            Engine::Log::Info("Focus mode set to autofocus");
        else
            Engine::Log::Warning("Failed to set focus mode (unsupported mode)");
    });
}

void CameraAutofocus::OnArStarted() {
    arInitialized = true;
    SetAutofocus();
}

void CameraAutofocus::OnPaused(bool paused) {
    if (!paused) SetAutofocus();
}

void CameraAutofocus::OnUpdate() {
    // A touch lifted before OnArStarted has run asks for nothing.
    if (TouchReleased() && arInitialized) RequestAutofocus();
}
