#pragma once
#include "engine/core/Component.h"

#include <functional>

namespace Ar::Scanning {

// What the camera's focus components share: from their first frame they hear the camera start and the
// session pause or resume, and they ask the camera for continuous autofocus, which barcodes need to be
// read sharp.
class FocusComponent : public Engine::Component {
public:
    virtual void OnArStarted() = 0;
    virtual void OnPaused(bool paused) = 0;

protected:
    // Registers with the platform's notifications; a camera already running counts as starting now.
    void OnStart() override;

    // Asks for continuous autofocus; `answer`, when given, hears once whether the camera took it (no
    // camera: it did not). An answer arriving after this component went is dropped.
    void RequestAutofocus(std::function<void(bool accepted)> answer = {});
    // Whether a touch of the primary pointer was lifted in this frame.
    static bool TouchReleased();
};

} // namespace Ar::Scanning
