#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Helpers {

// Pauses and resumes the AR session's object tracker; cloud recognition follows through OnArPaused.
class RecognitionSwitch : public Engine::Component {
public:
    static inline Engine::Event<bool> OnArPaused;

    // Stops (true) or starts (false) the object tracker, then tells OnArPaused; nothing without a tracker.
    static void PauseAr(bool what);
    static bool IsArActive();

protected:
    void OnStart() override { PauseAr(false); }
};

} // namespace Helpers
