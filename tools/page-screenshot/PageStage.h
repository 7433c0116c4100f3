#pragma once
#include "engine/core/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}
namespace AppScenes {
class OffscreenShot;
}
namespace ArContent {
class TargetEvents;
}
namespace Sdk::Ar {
class ArSession;
}

namespace Tools::PageScreenshot {

// A catalogue page in the AR scene, off-screen, with the app's page content on it: a page whose name holds
// "p01" gets its content bundle through the app's bundle store (served by a scripted storage), any other its
// wine panels from the scene description of the selected dataset. The page stands still at the origin, or,
// filmed, is where the tracker sees it in the camera picture. The scanner prints what it is told. What is
// not given is the sample: the sample content with a video made here, the sample catalogue's description, a
// plain sheet for the page.
class PageStage {
public:
    // The page is one scene unit wide and as high as an A4 sheet is for its width.
    static constexpr float PageHeight = 841.89f / 595.28f;

    struct Options {
        std::string page = "catalogue_p01";
        // The page's bundle and scene description; a picture behind everything (as the camera shows the
        // page), or one printed on the page itself.
        std::string bundleFile, descriptionFile, pictureFile, pagePictureFile;
        // A dataset (its .xml): the AR session then films the page picture and tracks it, the camera's
        // frames behind the content placed at the page's pose, as the AR scene does; the page is filmed
        // from 35 cm, its top turned `filmedTilt` degrees away from the camera.
        std::string filmedDataSet;
        double filmedTilt = 0;
        int width = 720, height = 1280;
    };

    // Null, with the reason on the error output, when the frame or the content cannot be had.
    static std::unique_ptr<PageStage> Create(const Options& options);
    ~PageStage();

    Engine::Runtime& GetRuntime() { return *_runtime; }
    // The tracker finds the page (filmed, within a few seconds of frames; false when it did not).
    bool Find();
    // Frames of 1/30 s paced on real time, so that a video decoded on its worker keeps up.
    void Run(double seconds);
    bool Save(const std::string& png) const;
    // The frame drawn last, RGBA rows from the top.
    std::vector<std::uint8_t> Frame() const;
    // Presses and releases at a window point (pixels from the top left).
    void Tap(Engine::Vector2 window);

private:
    PageStage() = default;

    std::filesystem::path _data;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<AppScenes::OffscreenShot> _shot;
    ArContent::TargetEvents* _events = nullptr;
    Sdk::Ar::ArSession* _session = nullptr;
    int _height = 0;
};

} // namespace Tools::PageScreenshot
