/*
 * Puts the camera question on a canvas and carries the user's choice back to the platform service.
 * The service's prompt event turns the canvas on; either button goes through Answer, which turns
 * it off and reports the choice.
 */
#include "app/gui/Screen/MainScene/CameraPermissionDialog.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "engine/core/Runtime.h"
#include "engine/platform/CameraPermission.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Gui::Screen::MainScene {

namespace {
Engine::CameraPermission& Platform() {
    return Engine::Runtime::Current().Service<Engine::CameraPermission>();
}
} // namespace

void CameraPermissionDialog::OnCreate() {
    if (allowButton)
        Extensions::ButtonExtensions::SetOnClickListener(*allowButton.Get(),
                                                         Engine::Guarded(*this, [this] { Answer(true); }));
    if (denyButton)
        Extensions::ButtonExtensions::SetOnClickListener(*denyButton.Get(),
                                                         Engine::Guarded(*this, [this] { Answer(false); }));
    Platform().PromptRequested.Add(*this, [this] {
        if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->SetEnabled(true);
    });
    // A prompt raised before the subscription above sent its event without this dialog hearing it,
    // so the current state is read once here. With no prompt under way this hides the canvas.
    if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->SetEnabled(Platform().IsPrompting());
}

// The canvas goes off before the platform hears the answer, so a new prompt raised during that
// call would stay visible.
void CameraPermissionDialog::Answer(bool granted) {
    if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->SetEnabled(false);
    Platform().Answer(granted);
}

} // namespace Gui::Screen::MainScene
