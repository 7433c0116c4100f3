#pragma once
#include "app/ar/Session/ArPlatform.h"
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

// Reads a bottle's EAN-13 from a short burst of camera frames when the photo button is pressed; every code
// read goes to onBarCodeFound (a photo may deliver the same code several times).
class BarCodeScanner : public Helpers::Singletons::SceneSingleton<BarCodeScanner> {
public:
    static constexpr const char* PixelFormatName = "RGB888";

    Engine::Event<const std::string&> onBarCodeFound;
    int frameNumber = 5;
    Engine::WeakRef<Engine::SceneObject> scanningBackground;

    // The photo button: one burst, once the camera accepted RGB grabbing.
    void OnClick();
    Engine::Routine ScanFrames(int number);
    Engine::Routine DecodeFrame();
    void OnArStarted();
    bool IsFormatRegistered() const { return _formatRegistered; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowScanningBackground(bool show);

    Ar::Session::CameraImage _image;
    bool _formatRegistered = false;
    std::unique_ptr<Ar::Session::IBarcodeReader> _barcodeReader;
    Engine::EventConnection _arStarted = 0;
};
