/*
 * Links a focus component to the platform's start and pause events, and passes its autofocus
 * requests on to whatever camera focus the platform holds.
 */
#include "app/ar/Scanning/FocusComponent.h"

#include "app/ar/Session/ArPlatform.h"
#include "engine/platform/Input.h"

namespace Ar::Scanning {

void FocusComponent::OnStart() {
    auto& platform = Session::ArPlatform::Current();
    platform.arStarted.Add(*this, [this] { OnArStarted(); });
    platform.paused.Add(*this, [this](bool paused) { OnPaused(paused); });
    // Covers a component that starts after NotifyStarted has already run.
    if (platform.IsStarted()) OnArStarted();
}

void FocusComponent::RequestAutofocus(std::function<void(bool)> answer) {
    // The empty default lets both branches below pass on or call guarded without a check.
    std::function<void(bool)> guarded = [](bool) {};
    if (answer) guarded = Engine::Guarded(*this, std::move(answer));
    if (const auto& focus = Session::ArPlatform::Current().focus)
        focus->SetContinuousAutofocus(std::move(guarded));
    else
        guarded(false);
}

bool FocusComponent::TouchReleased() { return Engine::Input::Get().WasPointerReleased(0); }

} // namespace Ar::Scanning
