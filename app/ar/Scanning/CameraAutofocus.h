#pragma once
#include "app/ar/Scanning/FocusComponent.h"

// Keeps the camera in continuous autofocus: when the camera starts, when the session resumes, and after
// each touch once the camera runs. The start and resume requests say in the log whether the camera took it.
class CameraAutofocus : public Ar::Scanning::FocusComponent {
public:
    bool arInitialized = false;

    void SetAutofocus();
    void OnArStarted() override;
    void OnPaused(bool paused) override;

protected:
    void OnUpdate() override;
};
