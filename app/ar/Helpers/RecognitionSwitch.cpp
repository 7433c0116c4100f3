/*
 * Starts or stops the current platform's object tracker and announces each such call, even one
 * that repeats the present state; without a tracker nothing is announced.
 */
#include "app/ar/Helpers/RecognitionSwitch.h"

#include "app/ar/Session/ArPlatform.h"

namespace Helpers {

void RecognitionSwitch::PauseAr(bool what) {
    auto& tracker = Ar::Session::ArPlatform::Current().objectTracker;
    if (!tracker) return;
    if (what)
        tracker->Stop();
    else
        tracker->Start();
    OnArPaused.Invoke(what);
}

bool RecognitionSwitch::IsArActive() {
    auto& tracker = Ar::Session::ArPlatform::Current().objectTracker;
    return tracker && tracker->IsActive();
}

} // namespace Helpers
