// Renders a horizontal strip and a vertical list of wines from a running local backend, off-screen, for
// the docs: the pictures come from the backend's media routes.
#include "app/api/Managers/ApiManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/api/Models/Wine.h"
#include "app/api/Models/WineServices.h"
#include "app/api/Pictos/PictosManager.h"
#include "app/core/Managers/MainManager.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Components/DownloadableImage.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/scenes/ListItemViews.h"
#include "app/scenes/OffscreenShot.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <type_traits>

namespace {

using AppScenes::Theme;
using Engine::RectTransform;
using Engine::SceneObject;
using Gui::Components::List::Custom::WineGuiList;

// A band across the screen, `top` below the top edge.
SceneObject& Band(const char* name, SceneObject& parent, float top, float height) {
    // Anchored to the parent's two top corners, the band takes the parent's full width, and a
    // width delta of 0 leaves it so. With the pivot at the top left and y pointing up, a distance
    // down the screen becomes a negative position.
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    RectTransform& rect = *RectTransform::Of(o);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({0, -top});
    rect.SetSizeDelta({0, height});
    return o;
}

void Heading(SceneObject& canvas, const char* text, float top) {
    SceneObject& o = Band("Heading", canvas, top, Theme::Space(9));
    // Replaces the position set by Band to add a left margin, keeping the same distance from the
    // top; the label is aligned left and so starts at that margin.
    RectTransform::Of(o)->SetAnchoredPosition({Theme::Space(3), -top});
    AppScenes::Widgets::Label(
        o, text, {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Charcoal, Engine::Alignment::MiddleLeft});
}

// A scroll view along one axis whose content is a wine list laid out by `Layout`.
template <class Layout>
WineGuiList& ScrollingList(SceneObject& canvas, const char* name, float top, float height, bool horizontal,
                           Engine::Template item) {
    // The outer object is the window that clips and scrolls, and the content object inside it
    // grows with the items. The returned list sits on the content and belongs to the scene.
    SceneObject& view = Band(name, canvas, top, height);
    view.AddComponent<Engine::Image>().SetColor(Theme::Cream);
    view.AddComponent<Engine::Mask>();
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.SetHorizontal(horizontal);
    scroll.SetVertical(!horizontal);
    SceneObject& content = RectTransform::CreateObject("Content", &view);
    RectTransform& rect = *RectTransform::Of(content);
    // A strip is pinned to the top left corner, so its height is given here and its width is free
    // to grow. A vertical list is stretched across the view instead, so only its height grows.
    rect.SetAnchors({0, 1}, horizontal ? Engine::Vector2{0, 1} : Engine::Vector2{1, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({0, horizontal ? height : 0});
    scroll.SetContent(&rect);
    auto& layout = content.AddComponent<Layout>();
    layout.SetSpacing(Theme::Space(3));
    layout.SetPadding({Theme::Space(3), Theme::Space(3), Theme::Space(2), Theme::Space(2)});
    // Settled at compile time, so the call is not compiled at all for the horizontal layout.
    if constexpr (std::is_same_v<Layout, Engine::VerticalLayoutGroup>)
        AppScenes::ListItemViews::ColumnList(layout);
    auto& fitter = content.AddComponent<Engine::ContentSizeFitter>();
    // The content is sized to its items along the scrolling axis only; the other axis keeps the
    // size set above.
    fitter.SetFit(horizontal ? Engine::Axis::Horizontal : Engine::Axis::Vertical,
                  Engine::ContentSizeFitter::Fit::Preferred);
    // The object is inactive while the list component is added, so that the item template is
    // already in place when the list becomes active.
    content.SetActive(false);
    auto& list = content.AddComponent<WineGuiList>();
    list.itemTemplate = std::move(item);
    content.SetActive(true);
    return list;
}

// Creates the managers and both lists, and hands the lists back empty through the two references.
// The pointers stay the scene's property and are filled by main once the wines have arrived.
void Build(Engine::Scene& scene, WineGuiList*& strip, WineGuiList*& rows) {
    scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
    // The main manager sets the French culture of prices and ratings on its first frame.
    scene.CreateObject("MainManager").AddComponent<Managers::MainManager>();
    // The medal and label pictograms of the rows, and the bottle shown for a wine without a picture.
    scene.CreateObject("PictosManager").AddComponent<Pictos::PictosManager>().LoadFrom(ZEV21_PICTOS_DIR);
    SceneObject& canvas = scene.CreateObject("Canvas", std::make_unique<RectTransform>());
    canvas.AddComponent<Engine::Canvas>();
    auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
    scaler.SetMatchWidthOrHeight(0.5f);
    Heading(canvas, "Sélection du moment", Theme::Space(3));
    // The heading above starts at Space(3) and is Space(9) high, so the strip follows directly at
    // Space(12).
    strip = &ScrollingList<Engine::HorizontalLayoutGroup>(
        canvas, "Strip", Theme::Space(12), AppScenes::ListItemViews::StripItemHeight + Theme::Space(5), true,
        AppScenes::ListItemViews::WineStripItem());
    // The strip's top, Space(12), plus its height, the item height and Space(5), gives the line
    // where the second heading begins. Changing the strip's place or height means changing this
    // sum as well.
    const float listTop = Theme::Space(17) + AppScenes::ListItemViews::StripItemHeight;
    Heading(canvas, "Vins rouges", listTop);
    // The rows take what is left of the reference height below their heading.
    rows = &ScrollingList<Engine::VerticalLayoutGroup>(canvas, "Rows", listTop + Theme::Space(9),
                                                       Theme::ReferenceHeight - listTop - Theme::Space(9),
                                                       false, AppScenes::ListItemViews::WineRowItem());
}

// The wines of one catalogue query, or none (logged).
Managers::WineManager::WineList Fetch(Engine::Runtime& runtime, const std::string& url) {
    // Turns the asynchronous request into a blocking call: the callback fills these locals while
    // the loop below keeps the runtime going. A failed request leaves the list empty, which main
    // treats as an error.
    Managers::WineManager::WineList wines;
    bool done = false;
    Managers::ApiManager::Instance()->Get(url, [&](Engine::Net::WebRequest& request) {
        done = true;
        if (request.IsNetworkError() || request.IsHttpError())
            Engine::Log::Error("Catalogue request failed: " + request.GetError());
        else
            wines = Managers::WineManager::ParsedSearchWineResult(request.GetText());
    });
    // Waits for at most 600 rounds, at least 6 real seconds of sleeping against 10 seconds of
    // simulated time. The sleep matters because the server answers in real time, however fast the
    // steps go by.
    for (int i = 0; i < 600 && !done; ++i) {
        runtime.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return wines;
}

// Counts a picture as settled in any state but Downloading, so one that failed does not hold up
// the run. A scene without pictures, or whose downloads have not begun, also gives true, which is
// why main steps a minimum number of frames before relying on it.
bool PicturesSettled(const Engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i)
        for (auto* picture : scene.GetRoot(i).GetComponentsInChildren<Gui::Components::DownloadableImage>())
            if (picture->GetDisplayState() == Gui::Components::DownloadableImage::DisplayState::Downloading)
                return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Renders wine lists from the local backend to a PNG file"};
    std::string out = "docs/screenshots", base = "http://127.0.0.1:8421/", config = "config/app.json";
    int width = 540, height = 960;
    cli.add_option("--base-url", base, "The backend's root address, ending in /");
    cli.add_option("--config", config, "The app's settings (API key)");
    cli.add_option("--out", out, "Folder of the PNG file");
    cli.add_option("--width", width)->check(CLI::Range(16, 8192));
    cli.add_option("--height", height)->check(CLI::Range(16, 8192));
    CLI11_PARSE(cli, argc, argv);

    Engine::Log::AddSink(std::make_shared<Engine::StderrLogSink>());
    Static::AppSettings settings = Static::AppSettings::Load(config);
    // The command line's address replaces whatever the settings file held. The parts are simply
    // joined, hence the slash the option asks for at the end.
    settings.ApiBaseUrl = base + "api/";
    settings.ServerBasePath = base;
    // Published before the managers are created, so that they start with this address and key.
    Static::AppData::SetSettings(settings);

    Engine::Runtime runtime;
    auto shot = AppScenes::OffscreenShot::Create(runtime, width, height, ZEV21_FONT_DIR);
    if (!shot) return 1;
    Engine::Render::Renderer& renderer = shot->GetRenderer();
    Engine::Scene& scene = runtime.GetScenes().CreateScene("Lists");
    WineGuiList *strip = nullptr, *rows = nullptr;
    Build(scene, strip, rows);
    // Gives the managers their first frame before the first request goes through them.
    runtime.Step(1.0 / 60.0);

    // Two wines in the cart and one favourite, so that both looks of the controls show.
    std::set<int> favorites;
    std::set<int> cart;
    auto& services = API::Models::WineServices::Current();
    // The three answers hold references to the local sets, not copies. That lets them be installed
    // now and the sets be filled later, once the wines' ids are known.
    services.isInFavorites = [&favorites](int id) { return favorites.contains(id); };
    services.isInCart = [&cart](const API::Models::Wine& wine) { return cart.contains(wine.id); };
    // The amount follows the same set as isInCart, so a wine's button and its count agree: 2 in
    // the cart, 0 out of it.
    services.cartAmount = [&cart](const API::Models::Wine& wine) { return cart.contains(wine.id) ? 2 : 0; };

    const auto picks =
        Fetch(runtime, settings.ApiBaseUrl + "wines?idVantor=ZEV21&itemsPerPage=6&pictoMedailles=true");
    const auto reds = Fetch(runtime, settings.ApiBaseUrl + "wines?idVantor=ZEV21&itemsPerPage=6&color=Rouge");
    // Either list being empty ends the run, as a picture with half its content would be of no use
    // in the docs.
    if (picks.empty() || reds.empty()) {
        Engine::Log::Error("The backend gave no wines");
        return 1;
    }
    // The choices are made before Setup passes the wines to the lists, so the items can ask for
    // their state and get the final answer.
    favorites.insert(picks[0]->GetId());
    cart.insert(picks[1]->GetId());
    cart.insert(reds[0]->GetId());
    strip->Setup(picks);
    rows->Setup(reds);

    // Runs at least 31 steps, giving the items time to start their downloads, then stops as soon
    // as none is under way. After 1000 steps, at least 5 real seconds, the picture is taken with
    // whatever has arrived.
    for (int i = 0; i < 1000 && !(i > 30 && PicturesSettled(scene)); ++i) {
        runtime.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A last half second of simulated time follows the arrival of the pictures before the frame is
    // saved.
    runtime.AdvanceSeconds(0.5, 1.0 / 60.0);
    std::filesystem::create_directories(out);
    const bool saved = renderer.SaveScreenshot(out + "/wine-lists.png");
    if (saved) Engine::Log::Info("Screenshot saved to " + out + "/wine-lists.png");
    // Removes the answers that refer to the local sets before those sets go out of scope, since
    // the services object outlives this function.
    API::Models::WineServices::Current() = {};
    runtime.NotifyQuit();
    return saved ? 0 : 1;
}
