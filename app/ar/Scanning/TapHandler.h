#pragma once
#include "app/ar/Scanning/FocusComponent.h"

// Asks for continuous autofocus again after each touch, and when the camera starts or resumes.
class TapHandler : public Ar::Scanning::FocusComponent {
public:
    void OnArStarted() override { RequestAutofocus(); }
    void OnPaused(bool paused) override;

protected:
    void OnUpdate() override;
};
