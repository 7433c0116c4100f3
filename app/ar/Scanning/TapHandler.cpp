/*
 * Repeats the autofocus request on resume and after each touch.
 */
#include "app/ar/Scanning/TapHandler.h"

void TapHandler::OnPaused(bool paused) {
    if (!paused) RequestAutofocus();
}

void TapHandler::OnUpdate() {
    if (TouchReleased()) RequestAutofocus();
}
