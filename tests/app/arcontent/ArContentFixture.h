#pragma once
#include "app/arcontent/Panels/DisplayReferences.h"
#include "app/arcontent/TargetContent/ScanContentHost.h"
#include "app/scenes/Theme.h"
#include "app/scenes/WinePanelLook.h"
#include "engine/core/SceneObject.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/scene3d/Camera.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

// The scanner as page content sees it, writing down what it is told.
class RecordingScanHost : public ArContent::ScanContentHost {
public:
    std::vector<int> progress;
    std::vector<std::string> errors;
    std::vector<bool> background;
    std::vector<std::string> tappedObjects, tappedEans;

    void UpdateProgress(int percent) override { progress.push_back(percent); }
    void OnError(const std::string& text) override { errors.push_back(text); }
    void EnableBackground(bool enabled) override { background.push_back(enabled); }
    bool OnItemClick(Engine::SceneObject& tapped) override {
        tappedObjects.push_back(tapped.GetName());
        return true;
    }
    bool OnItemClickEan(const std::string& ean) override {
        tappedEans.push_back(ean);
        return true;
    }
};

// A scene with the scanner, a camera held over a page at the origin (as the tracker places it), the app's
// fonts and its panel look.
struct ArContentFixture : ::testing::Test {
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    RecordingScanHost* host = nullptr;
    std::shared_ptr<DisplayReferences> look;

    void SetUp() override {
        AppScenes::Theme::RegisterFonts(harness.GetRuntime().Service<Engine::Render::FontLibrary>(),
                                        ZEV21_BINARY_DIR "/assets/fonts");
        look = AppScenes::WinePanelLook::Build(ZEV21_SOURCE_DIR "/assets");
        harness.BuildScene("AR", [this](Engine::Scene&) {
            host = &Engine::SceneObject::Create("ScanManager").AddComponent<RecordingScanHost>();
            Engine::SceneObject& eye = Engine::SceneObject::Create("Camera");
            eye.GetTransform().SetPosition({0, 0, -1.45f});
            eye.AddComponent<Engine::Camera>().SetFieldOfView(40);
        });
        harness.Step();
    }
    // A UI panel over the whole screen, as a sheet opened over the camera view; destroy it to uncover.
    Engine::SceneObject& CoverTheScreen() {
        Engine::SceneObject& canvas = Testing::MakeCanvas(host->GetSceneObject().GetScene(), "Sheet", 5);
        Testing::MakeImageBox(canvas, "Panel", {0, 0, 1080, 1920});
        harness.Step();
        return canvas;
    }
    // The middle of the screen, where the camera looks at the page's centre.
    static constexpr Engine::Vector2 Centre{540, 960};
};

} // namespace Testing
