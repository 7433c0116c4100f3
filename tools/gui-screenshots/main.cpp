// Renders the tab bar and a toast off-screen over the main scene's frame, for the docs.
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Base/Screen.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/MainTabBar.h"
#include "app/scenes/OffscreenShot.h"
#include "app/scenes/Theme.h"
#include "app/scenes/ToastView.h"
#include "app/scenes/Widgets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using AppScenes::Theme;

// A stand-in tab screen: its own canvas with the tab's name in the content area.
void TabScreen(Engine::Scene& scene, const std::string& key, const char* title) {
    Engine::SceneObject& root = scene.CreateObject(key, std::make_unique<Engine::RectTransform>());
    root.AddComponent<Engine::Canvas>();
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
    scaler.SetMatchWidthOrHeight(0.5f);
    // The screen is given the tab bar's own key for this tab, the same text that names its root
    // object, so the two sides refer to a tab by one constant.
    root.AddComponent<Gui::Screen::Base::Screen>().key = key;
    Engine::SceneObject& label = Engine::RectTransform::CreateObject("Title", &root);
    Engine::RectTransform::Of(label)->Stretch();
    AppScenes::Widgets::Label(label, title, {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Charcoal});
}

// Builder of the main scene for this program. The shared frame has to come first, since the tab
// bar is built into an object of that frame; the tab screens, the toast manager and the GUI
// manager then join it as further objects of the scene.
void Build(Engine::Scene& scene) {
    AppScenes::MainScene::BuildFrame(scene);
    // The frame does not hand back its bottom bar, so each root is searched for it by name; roots
    // without one are passed over.
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i)
        if (Engine::SceneObject* bar = scene.GetRoot(i).Find("BottomBar")) AppScenes::MainTabBar::Build(*bar);
    TabScreen(scene, AppScenes::MainTabBar::HomeKey, "Accueil");
    TabScreen(scene, AppScenes::MainTabBar::SearchKey, "Recherche");
    TabScreen(scene, AppScenes::MainTabBar::ScanKey, "Scanner");
    TabScreen(scene, AppScenes::MainTabBar::FavoritesKey, "Favoris");
    TabScreen(scene, AppScenes::MainTabBar::AccountKey, "Compte");
    AppScenes::ToastView::BuildManager(scene);
    scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
}

} // namespace

// Takes three pictures of one running scene, one after the other, so each shows the state left by
// the steps before it. The exit code is 0 only when all three were written.
int main(int argc, char** argv) {
    CLI::App cli{"Renders the tab bar and a toast to PNG files"};
    std::string out = "docs/screenshots";
    int width = 450, height = 800;
    cli.add_option("--out", out, "Folder of the PNG files");
    cli.add_option("--width", width)->check(CLI::Range(16, 8192));
    cli.add_option("--height", height)->check(CLI::Range(16, 8192));
    CLI11_PARSE(cli, argc, argv);

    Engine::Log::AddSink(std::make_shared<Engine::StderrLogSink>());
    Engine::Runtime runtime;
    // The shot is created on the runtime before the scene is loaded, and being declared after the
    // runtime it is also destroyed before it.
    auto shot = AppScenes::OffscreenShot::Create(runtime, width, height, ZEV21_FONT_DIR);
    if (!shot) return 1;
    Engine::Render::Renderer& renderer = shot->GetRenderer();
    // Load finds the scene by its name, so the builder has to be registered under that name
    // beforehand.
    Engine::Scenes::RegisterBuilder(AppScenes::MainScene::Name, &Build);
    runtime.GetScenes().Load(AppScenes::MainScene::Name);
    // A folder that already exists is fine here; parents that are missing are created too.
    std::filesystem::create_directories(out);

    // Time here is simulated, in steps of a sixtieth of a second, so the pictures do not depend on
    // how fast the machine draws.
    runtime.AdvanceSeconds(1.0, 1.0 / 60.0);
    bool saved = renderer.SaveScreenshot(out + "/tab-bar-home.png");
    // The action does nothing because no tap is made in this run; it is there for the toast to
    // show its button.
    ToastSystem::Models::Toast::Create(
        "Ajouté aux favoris", "Annuler", [] {}, 3, ToastSystem::Models::ToastType::Success);
    // Half a second lets the toast come into view before the picture is taken, and the same wait
    // follows the second toast.
    runtime.AdvanceSeconds(0.5, 1.0 / 60.0);
    // The call stands left of && so that this picture is still attempted after an earlier one
    // failed, while the failure stays in the result.
    saved = renderer.SaveScreenshot(out + "/toast-success-annuler.png") && saved;
    // A message of three lines and no action: the card grows to it and the text takes the action's room.
    ToastSystem::Models::Toast::Create("Impossible d’ajouter ce vin à votre panier pour le moment : vérifiez "
                                       "votre connexion à Internet puis réessayez.",
                                       3, ToastSystem::Models::ToastType::Warning);
    runtime.AdvanceSeconds(0.5, 1.0 / 60.0);
    saved = renderer.SaveScreenshot(out + "/toast-warning-long.png") && saved;
    if (saved)
        Engine::Log::Info("Screenshots saved to " + out + "/tab-bar-home.png, " + out +
                          "/toast-success-annuler.png and " + out + "/toast-warning-long.png");
    // Quitting is announced while the runtime, the scene and the shot all still exist.
    runtime.NotifyQuit();
    return saved ? 0 : 1;
}
