/*
 * Reads barcodes from short bursts of camera frames. The camera's start registers the RGB format,
 * and a click then starts ScanFrames, which launches one DecodeFrame per frame. Decoded text goes
 * out through onBarCodeFound. Clicks do nothing until the format is registered.
 */
#include "app/ar/Scanning/BarCodeScanner.h"

#include "engine/core/Log.h"

#include <exception>

void BarCodeScanner::OnEnable() {
    auto& platform = Ar::Session::ArPlatform::Current();
    _barcodeReader = platform.makeBarcodeReader ? platform.makeBarcodeReader() : nullptr;
    // Disabling can stop a burst before it hides the background itself, so it is hidden here.
    ShowScanningBackground(false);
    StopAllRoutines();
    // Listened to while enabled, so that the camera starting while another mode runs is not missed; a
    // camera already running is asked at once.
    if (!_arStarted) _arStarted = platform.arStarted.Add(*this, [this] { OnArStarted(); });
    if (platform.IsStarted()) OnArStarted();
}

void BarCodeScanner::OnDisable() {
    StopAllRoutines();
    Ar::Session::ArPlatform::Current().arStarted.Remove(_arStarted);
    // Zero marks "not subscribed", which lets the next OnEnable subscribe again.
    _arStarted = 0;
}

void BarCodeScanner::OnArStarted() {
    auto& camera = Ar::Session::ArPlatform::Current().camera;
    // Grabbing is switched off first so that the format is registered afresh; only the second
    // call's result counts.
    if (camera) camera->SetRgbGrabbing(false);
    _formatRegistered = camera && camera->SetRgbGrabbing(true);
    if (_formatRegistered)
        Engine::Log::Warning(std::string("Successfully registered pixel format ") + PixelFormatName);
    else
        Engine::Log::Error(
            std::string("Failed to register pixel format ") + PixelFormatName +
            "\n the format may be unsupported by your device;\n consider using a different pixel "
            "format.");
}

void BarCodeScanner::OnClick() {
    if (_formatRegistered) StartRoutine(ScanFrames(frameNumber));
}

Engine::Routine BarCodeScanner::ScanFrames(int number) {
    ShowScanningBackground(true);
    for (int i = 0; i < number; ++i) {
        // Decoding runs as its own routine, so the burst does not wait for it. A success does not
        // end the burst, so one click can report a code several times.
        StartRoutine(DecodeFrame());
        co_await Engine::NextFrame{};
    }
    ShowScanningBackground(false);
}

Engine::Routine BarCodeScanner::DecodeFrame() {
    auto& camera = Ar::Session::ArPlatform::Current().camera;
    std::optional<Ar::Session::CameraImage> grabbed = camera ? camera->GrabRgb() : std::nullopt;
    if (!grabbed || !grabbed->IsValid()) {
        // A camera that stopped or failed: this frame is skipped, the burst goes on.
        Engine::Log::Warning("Barcode scan: no camera frame to decode");
        co_return;
    }
    _image = std::move(*grabbed);
    // Puts the decoding in a later frame than the grab.
    co_await Engine::NextFrame{};
    if (!_barcodeReader) co_return;
    std::optional<std::string> text;
    try {
        text = _barcodeReader->Decode(_image);
    } catch (const std::exception& e) {
        Engine::Log::Warning(e.what());
        co_return;
    }
    if (!text) co_return;
    Engine::Log::Info("DECODED TEXT FROM QR: " + *text);
    if (onBarCodeFound.HasListeners()) onBarCodeFound.Invoke(*text);
}

void BarCodeScanner::ShowScanningBackground(bool show) {
    if (scanningBackground) scanningBackground->SetActive(show);
}
