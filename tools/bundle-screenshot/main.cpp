// zev21-bundle-screenshot: draws a content bundle's main template off-screen, as the AR view would over a
// page, and writes the picture.
//   zev21-bundle-screenshot OUT.png [--bundle FILE] [--seconds S] [--size WxH]
// Without --bundle it draws the sample content of the catalogue's first pages.
#include "backend/catalogue/SampleBundle.h"
#include "engine/bundles/BundleLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/HexColor.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/UiSystem.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    CLI::App app{"Draws a content bundle off-screen"};
    std::string out, bundlePath;
    double seconds = 1.0;
    int width = 720, height = 1280;
    app.add_option("OUT", out, "PNG to write")->required();
    app.add_option("--bundle", bundlePath, "Bundle file (default: the sample content)");
    app.add_option("--seconds", seconds, "Time the content runs before the picture (its turns)");
    app.add_option("--width", width);
    app.add_option("--height", height);
    CLI11_PARSE(app, argc, argv);

    std::string bytes;
    if (bundlePath.empty()) {
        auto sample = Backend::SampleBundle::Build("ZEV21_catalogue", "3401234567890");
        if (!sample) {
            std::cerr << sample.ErrorText() << "\n";
            return 1;
        }
        bytes = std::move(sample).Value();
    } else {
        std::ifstream in(bundlePath, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        bytes = std::move(read).str();
    }
    auto context = Engine::Render::OffscreenContext::Create(width, height);
    if (!context) {
        std::cerr << "no off-screen GL context\n";
        return 1;
    }
    context->MakeCurrent();
    Engine::Runtime runtime;
    runtime.Service<Engine::UiSystem>().SetScreenSize(
        {static_cast<float>(width), static_cast<float>(height)});
    runtime.GetScenes().CreateScene("Bundle");
    Engine::Render::Renderer renderer(runtime, *context);

    auto bundle = Engine::Bundles::BundleLoader::Load(bytes);
    if (!bundle) {
        std::cerr << bundle.ErrorText() << "\n";
        return 1;
    }
    for (const std::string& error : (*bundle)->GetErrors()) std::cerr << error << "\n";
    // The camera stands where a phone held over a page would, the page 1 unit wide at the origin.
    Engine::SceneObject& eye = Engine::SceneObject::Create("Camera");
    eye.GetTransform().SetPosition({0, 0.05f, -1.45f});
    eye.AddComponent<Engine::CameraBackground>().SetColor(Engine::Render::HexColor(0xFAF6F0));
    eye.AddComponent<Engine::Camera>().SetFieldOfView(40);
    if (!(*bundle)->GetMainTemplate() || !Engine::Instantiate(*(*bundle)->GetMainTemplate())) {
        std::cerr << "the bundle has no template to show\n";
        return 1;
    }
    runtime.AdvanceSeconds(seconds, 1.0 / 30);
    if (!renderer.SaveScreenshot(out)) return 1;
    std::cout << fmt::format("{}: bundle {} at {} x {}\n", out, (*bundle)->GetName(), width, height);
    return 0;
}
