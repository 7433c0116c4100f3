/*
 * Runs the viewfinder: a tween moves the scan line between the ends of the container, while the
 * scan mode picks the instruction and the framing. The screen listens to itself, so being
 * displayed starts or resumes the sweep and being hidden pauses it. OnStart must measure the
 * container first; a display notified earlier starts nothing, and OnStart then starts the sweep
 * itself.
 */
#include "app/gui/Screen/ArScene/ScannerScreen.h"

#include "app/ar/Managers/ScanTypeManager.h"
#include "engine/core/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Gui::Screen::ArScene {

void ScannerScreen::OnCreate() {
    Screen::OnCreate();
    AddScreenListener(*this);
    if (!scanTypeManager) scanTypeManager = Managers::ScanTypeManager::Instance();
    if (auto* modes = scanTypeManager.Get())
        modes->onScanTypeChanged.Add(*this, [this](Managers::ScanType type) { OnScanTypeChanged(type); });
}

void ScannerScreen::OnStart() {
    const float x = scanLine ? scanLine->GetAnchoredPosition().x : 0;
    const float h = container ? container->GetRect().height : 0;
    // Half the height either side of zero: a container 600 high gives 300 and -300. Without a
    // container both ends are 0.
    _topPosition = {x, h * 0.5f};
    _bottomPosition = {x, h * -0.5f};
    // Must be set before the call below, which returns at once while it is false.
    _started = true;
    StartAnimation();
}

void ScannerScreen::StartAnimation() {
    // The sweep needs the viewfinder's size, known from the first frame on.
    if (!_started || !scanLine) return;
    // A paused sweep carries on from where it stopped; a second tween would move the same line
    // alongside the first.
    if (_scanLineAnimation.IsActive()) {
        _scanLineAnimation.Play();
        return;
    }
    _scanLineAnimation = Engine::UiTweens::AnchoredY(*scanLine.Get(), _topPosition.y, SweepSeconds)
                             .StartingAt(_bottomPosition.y)
                             .WithEase(Engine::Ease::Linear)
                             .Repeat(Engine::TweenHandle::Forever, Engine::LoopMode::BackAndForth);
}

void ScannerScreen::PauseAnimation() { _scanLineAnimation.Pause(); }

void ScannerScreen::OnScanTypeChanged(Managers::ScanType scanType) {
    const char* text = nullptr;
    switch (scanType) {
    case Managers::ScanType::BarCode:
        text = BarCodeText;
        break;
    case Managers::ScanType::Device:
        text = DeviceText;
        break;
    case Managers::ScanType::Cloud:
        text = "";
        break;
    }
    // Null means that no case matched. Leaving here keeps the previous mode's instruction and
    // framing together.
    if (!text) {
        Engine::Log::Error("OnScanTypeChanged: scanType " + std::to_string(static_cast<int>(scanType)) +
                           " is out of range");
        return;
    }
    if (messageText) messageText->SetText(text);
    ActivateBarCodeBackground(scanType == Managers::ScanType::BarCode);
}

void ScannerScreen::EnableBackground(bool enable) {
    if (messageText) messageText->GetSceneObject().SetActive(enable);
    if (scanLine) scanLine->GetSceneObject().SetActive(enable);
    if (largeCorners) largeCorners->SetActive(enable);
}

// The two framings exclude each other: the bar code background on one side, the large corners with
// the scan line on the other.
void ScannerScreen::ActivateBarCodeBackground(bool activate) {
    if (barcodeBackground) barcodeBackground->SetActive(activate);
    if (largeCorners) largeCorners->SetActive(!activate);
    if (scanLine) scanLine->GetSceneObject().SetActive(!activate);
}

} // namespace Gui::Screen::ArScene
