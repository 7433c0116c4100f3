#pragma once
#include "app/ar/Scanning/FocusComponent.h"

// Sets the camera's focus to continuous autofocus when the camera starts and when the session resumes,
// saying so in the log before each request.
class AutoFocusSettings : public Ar::Scanning::FocusComponent {
public:
    void SetCameraFocusToAuto();
    void OnArStarted() override { SetCameraFocusToAuto(); }
    void OnPaused(bool paused) override;
};
