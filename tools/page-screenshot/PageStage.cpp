/*
 * Stages one catalogue page as the AR view would show it, off-screen and without a network or
 * device. Create prepares a private data folder, a runtime, canned storage answers, the camera's
 * view and one target object, whose content comes from an asset bundle or a scene description
 * depending on the page's name. Find then makes the target tracked, either by declaring it so or
 * by letting the object tracker recognise a filmed page. After that Run, Tap, Save and Frame work
 * on the same runtime, so each sees the state the earlier calls left.
 */
#include "tools/page-screenshot/PageStage.h"

#include "app/ar/ImageTargets/TargetRole.h"
#include "app/arcontent/AssetBundles/AssetBundleManager.h"
#include "app/arcontent/Panels/DisplayReferences.h"
#include "app/arcontent/SceneData/SceneDatas.h"
#include "app/arcontent/TargetContent/AssetBundleLoaderHandler.h"
#include "app/arcontent/TargetContent/JsonSceneElementHandler.h"
#include "app/arcontent/TargetContent/ScanContentHost.h"
#include "app/arcontent/TargetContent/TargetEvents.h"
#include "app/core/Static/AppData.h"
#include "app/scenes/OffscreenShot.h"
#include "app/scenes/Theme.h"
#include "app/scenes/WinePanelLook.h"
#include "backend/catalogue/SampleBundle.h"
#include "backend/catalogue/SampleCatalogue.h"
#include "backend/catalogue/SampleSceneData.h"
#include "engine/bundles/ContentBundles.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/image/ImageDecoder.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraLens.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/PointerRouter.h"
#include "sdk/ar/ArSession.h"
#include "sdk/ar/TrackedTarget.h"
#include "sdk/ar/camera/VirtualCamera.h"
#include "sdk/ar/targets/DataSet.h"
#include "tools/samplevideo/SampleVideo.h"

#include <fmt/format.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace Tools::PageScreenshot {

namespace {

using Engine::SceneObject;

// Serves both as the storage address in the app's settings and as the prefix of the canned
// answers; the two must match for a request to find its answer.
constexpr const char* StorageUrl = "http://files.local/files/";
constexpr const char* Dataset = "sample";
constexpr const char* SampleEan = "3401234567890";

// The scanner of this program: it prints what it is told.
class PrintingScanHost : public ArContent::ScanContentHost {
public:
    // Progress below 100 is dropped, leaving one line at the end of a load.
    void UpdateProgress(int percent) override {
        if (percent == 100) std::cout << "content loaded\n";
    }
    void OnError(const std::string& text) override { std::cout << "error: " << text << "\n"; }
    void EnableBackground(bool enabled) override {
        std::cout << (enabled ? "viewfinder shown\n" : "viewfinder hidden\n");
    }
    bool OnItemClick(SceneObject& tapped) override {
        std::cout << "tapped content " << tapped.GetName() << "\n";
        return true;
    }
    bool OnItemClickEan(const std::string& ean) override {
        std::cout << "tapped wine " << ean << "\n";
        return true;
    }
};

// A file that cannot be opened gives an empty string and no message, so it is up to the content's
// reader to reject it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// Returns the clip's bytes. The file itself stays in the given folder, which the stage's
// destructor removes. If writing fails, the reason is printed and the bytes are empty.
std::string SampleClip(const std::filesystem::path& folder) {
    Tools::SampleVideo::SampleVideoSpec spec{"Domaine de la Page", "Catalogue ZEV21", "Rouge"};
    spec.seconds = 4;
    spec.withSound = false;
    const auto path = (folder / "presentation.mp4").string();
    if (auto written = Tools::SampleVideo::SampleVideo::Write(spec, path); !written) {
        std::cerr << written.ErrorText() << "\n";
        return {};
    }
    return ReadFile(path);
}

// The printed page, one scene unit wide as the scene description places panels on it, A4 high: the picture
// printed on it, or a plain sheet with the page's name at the top. The picture is held at most as wide as
// the view, the page never being shown wider.
bool Page(const std::string& name, const std::string& pictureFile, int viewWidth) {
    // Fails only when a picture was asked for and cannot be decoded; the plain sheet needs no
    // file.
    SceneObject& page = SceneObject::Create("Page");
    // The camera looks along positive z from -2.9, so 0.01 puts the sheet just behind content
    // standing at z = 0, and the two do not fight for the same depth.
    page.GetTransform().SetPosition({0, 0, 0.01f});
    auto& renderer = page.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(Engine::Mesh::Quad(1.0f, PageStage::PageHeight));
    if (!pictureFile.empty()) {
        Engine::ImageDecodeOptions fit;
        fit.maxWidth = viewWidth;
        auto picture = Engine::ImageDecoder::DecodeFile(pictureFile, fit);
        if (!picture) {
            std::cerr << picture.ErrorText() << "\n";
            return false;
        }
        auto material = std::make_shared<Engine::Material>(Engine::Material::Shader::UnlitTexture);
        material->SetTexture(*picture);
        renderer.SetMaterial(material);
        return true;
    }
    auto material = std::make_shared<Engine::Material>(Engine::Material::Shader::UnlitColor);
    material->SetColor("color", Engine::Color::White());
    renderer.SetMaterial(material);
    SceneObject& title = SceneObject::Create("Titre", &page);
    // The title is a child of the page, so its -0.001 comes to 0.01 - 0.001 = 0.009 in the scene:
    // in front of the sheet, still behind the content.
    title.GetTransform().SetLocalPosition({0, PageStage::PageHeight / 2 - 0.08f, -0.001f});
    auto& text = title.AddComponent<Engine::WorldText>();
    text.width = 0.86f;
    text.height = 0.086f;
    Engine::WorldText::Style style;
    style.family = AppScenes::Theme::SemiboldFamily;
    style.size = 0.05f;
    style.color = AppScenes::Theme::Burgundy;
    text.SetStyle(style);
    text.SetText("Catalogue ZEV21 · " + name);
    return true;
}

// A camera whose frames come ready, as a phone's driver hands them over: the virtual camera's picture of the
// page, made once, given again at 30 frames a second. The cost measured is then the app's own, not that of
// drawing the virtual camera's pictures.
class ReadyFrames : public Sdk::Ar::CameraSource {
public:
    explicit ReadyFrames(Sdk::Ar::CameraFrame frame) : _frame(std::move(frame)) {}
    std::string Describe() const override { return "ready frames of the virtual camera"; }
    // Each call gives the same picture with a new index and a time worked out from it, so time
    // runs evenly however often the session asks: at 30 frames a second, index 45 carries 1.5
    // seconds.
    Engine::Result<Sdk::Ar::CameraFrame> Grab() override {
        Sdk::Ar::CameraFrame next = _frame;
        next.index = _count++;
        next.time = static_cast<double>(next.index) / FramesPerSecond();
        return next;
    }

private:
    Sdk::Ar::CameraFrame _frame;
    std::uint64_t _count = 0;
};

// The AR session on the camera's object films `picture` as a phone held over the printed page would, at
// 1280 x 720: each frame becomes the view's background and the frame's lens the view's, and the object
// tracker looks for the pages of `dataSet` (its .xml) in it on its worker, as in the AR scene.
Sdk::Ar::ArSession* Film(SceneObject& eye, const std::string& picture, const std::string& dataSet,
                         double tilt) {
    // An unreadable image does not throw in OpenCV but gives an empty matrix, so it is checked
    // below together with the dataset's result.
    const cv::Mat bgr = cv::imread(picture);
    auto loaded = Sdk::Ar::DataSet::Load(dataSet);
    if (bgr.empty() || !loaded) {
        std::cerr << (bgr.empty() ? "cannot read " + picture : loaded.ErrorText()) << "\n";
        return nullptr;
    }
    cv::Mat rgb;
    // OpenCV loads colours as blue, green, red, while the virtual camera is given red, green,
    // blue.
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    Sdk::Ar::VirtualCamera::Options lens;
    lens.lens = Sdk::Ar::CameraIntrinsics::FromFieldOfView(1280, 720, 60);
    Sdk::Ar::VirtualShot shot;
    shot.distance = 0.35;
    shot.tilt = tilt;
    Sdk::Ar::VirtualCamera camera({{rgb, 0.21, 0}}, Sdk::Ar::VirtualPath::Still(shot), lens);
    // The path is a still one, so a single grab holds all there is to see, and ReadyFrames can
    // repeat it.
    auto frame = camera.Grab();
    if (!frame) {
        std::cerr << frame.ErrorText() << "\n";
        return nullptr;
    }
    eye.AddComponent<Engine::CameraLens>();
    // In metres from here on, the page 35 cm away and its content standing on it.
    eye.GetComponent<Engine::Camera>()->SetNearClip(0.02f);
    auto& session = eye.AddComponent<Sdk::Ar::ArSession>();
    // The session takes over the camera source, and the frame is moved into it, so neither may be
    // used here afterwards.
    session.SetCamera(std::make_unique<ReadyFrames>(std::move(*frame)));
    auto& tracker = session.GetObjectTracker();
    // The pages to look for are handed over before the tracker starts. A refusal of either step
    // gives null, which makes Create give up too.
    if (!tracker.ActivateDataSet(std::make_shared<const Sdk::Ar::DataSet>(std::move(*loaded))) ||
        !tracker.Start())
        return nullptr;
    return &session;
}

} // namespace

// The shot was created on the runtime and so goes first. The folder is removed last, when the
// runtime that worked in it is gone, and the error code form keeps a failed removal from throwing
// out of the destructor. The event and session pointers belong to scene objects and are not freed
// here.
PageStage::~PageStage() {
    _shot.reset();
    _runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_data, ignored);
}

std::unique_ptr<PageStage> PageStage::Create(const Options& options) {
    // Owned from the first line, so that each early return below runs the destructor and takes the
    // data folder away with it.
    std::unique_ptr<PageStage> stage(new PageStage());
    stage->_height = options.height;
    // The process id keeps programs running side by side apart. Stages within one process share
    // the name, so only one may be alive at a time: the first to go removes the folder.
    stage->_data = std::filesystem::temp_directory_path() / fmt::format("zev21-page-{}", getpid());
    std::filesystem::create_directories(stage->_data);
    stage->_runtime = std::make_unique<Engine::Runtime>();
    Engine::Runtime& runtime = *stage->_runtime;
    Engine::Application::Settings app;
    app.dataDir = stage->_data.string();
    runtime.SetService(std::make_shared<Engine::Application>(app));
    // Preferences live in memory, so a run neither reads nor changes those kept on the machine.
    // The dataset chosen here is the one whose description is written below.
    auto preferences = std::make_shared<Engine::MemoryPreferences>();
    preferences->SetString(Static::AppData::DatasetPreviouslySelectedKey, Dataset);
    runtime.SetService<Engine::Preferences>(preferences);
    stage->_shot = AppScenes::OffscreenShot::Create(runtime, options.width, options.height, ZEV21_FONT_DIR);
    if (!stage->_shot) return nullptr;

    // The storage: the page's bundle at version "0".
    Static::AppSettings settings;
    settings.FileStorageUrl = StorageUrl;
    settings.CloudStorageRoot = "zev21";
    Static::AppData::SetSettings(settings);
    // Canned answers replace the network from here on, so the transport has to be in place before
    // any content asks for a file.
    auto transport = std::make_shared<Engine::Net::FakeTransport>(runtime.GetClock());
    auto& requests = runtime.Service<Engine::Net::WebRequests>();
    requests.SetTransport(transport);
    Engine::Bundles::ContentBundles::Install(requests, stage->_data / "bundles");
    const std::string& page = options.page;
    // The page's name decides the kind of content. The same flag picks what is prepared here and
    // which handler the target gets at the end, and the two must agree.
    const bool bundled = TargetRoleFor(ImageTargetType::AssetBundle, page) == TargetRole::AssetBundleLoader;
    if (bundled) {
        const std::string bundleName = ArContent::AssetBundleLoaderHandler::BundleNameOf(page);
        // The leading folder repeats the storage root given in the settings above; a change to one
        // needs the same change to the other.
        const std::string object = "zev21/AssetBundles21/Android/" + bundleName;
        std::string bundle;
        if (options.bundleFile.empty()) {
            auto sample = Backend::SampleBundle::Build(bundleName, SampleEan, SampleClip(stage->_data));
            if (!sample) {
                std::cerr << sample.ErrorText() << "\n";
                return nullptr;
            }
            bundle = std::move(sample).Value();
        } else {
            bundle = ReadFile(options.bundleFile);
        }
        // Loading takes two requests: the first answer describes the file and names the address of
        // the second, which gives the bundle's bytes. The doubled braces are literal ones for fmt.
        transport->Respond(Engine::Net::HttpMethod::Get, std::string(StorageUrl) + "meta/" + object,
                           {.body = fmt::format(R"({{"name": "{}", "path": "{}", "cacheControl": "0",
                                                    "downloadUrl": "{}data/{}"}})",
                                                bundleName, object, StorageUrl, object)});
        transport->Respond(Engine::Net::HttpMethod::Get, std::string(StorageUrl) + "data/" + object,
                           {.body = std::move(bundle)});
    } else {
        // The sample description covers the pages "page02" to "page24", each with wines of its own.
        std::vector<std::string> pages;
        for (int i = 2; i <= 24; ++i) pages.push_back(fmt::format("page{:02d}", i));
        // A page outside that range is added to the list, so it gets wines as well: "page30"
        // becomes the 24th entry after the 23 standard ones.
        if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
        // The stream is a temporary and closes at the end of this statement, so the whole file is
        // on disk before the handler that needs it is added.
        std::ofstream(SceneData::SceneDatas::LocalPath(Dataset), std::ios::binary)
            << (options.descriptionFile.empty()
                    ? Backend::SampleSceneData::Json(Backend::SampleCatalogue::Generate(21), pages)
                    : ReadFile(options.descriptionFile));
    }

    runtime.GetScenes().CreateScene("ARScene");
    // The bundle manager and the scan host stand in the scene before the target, whose handler is
    // added last.
    SceneObject::Create("AssetBundleManager").AddComponent<AssetBundles::AssetBundleManager>();
    SceneObject::Create("ScanManager").AddComponent<PrintingScanHost>();
    // The camera where a phone held over the page would be, the page at the origin.
    SceneObject& eye = SceneObject::Create("AR Camera");
    eye.GetTransform().SetPosition({0, 0, -2.9f});
    auto& background = eye.AddComponent<Engine::CameraBackground>();
    background.SetColor(AppScenes::Theme::Charcoal);
    eye.AddComponent<Engine::Camera>().SetFieldOfView(40);
    // Filmed, the camera picture shows the page.
    Sdk::Ar::ArSession* session = nullptr;
    // Three ways to fill the view, the first that applies winning: the page filmed by the AR
    // session, a fixed picture behind the content, or the page itself as an object of the scene.
    if (!options.filmedDataSet.empty()) {
        session = Film(eye, options.pagePictureFile, options.filmedDataSet, options.filmedTilt);
        if (!session) return nullptr;
    } else if (!options.pictureFile.empty()) {
        auto picture = Engine::ImageDecoder::DecodeFile(options.pictureFile);
        if (!picture) {
            std::cerr << picture.ErrorText() << "\n";
            return nullptr;
        }
        background.SetTexture(*picture);
    } else if (!Page(page, options.pagePictureFile, options.width)) {
        return nullptr;
    }
    SceneObject& target = SceneObject::Create(page);
    stage->_events = &target.AddComponent<ArContent::TargetEvents>();
    if (session) {
        // As the dataset's targets in the AR scene: placed at the page's pose, found and lost by the tracker.
        stage->_session = session;
        target.AddComponent<Sdk::Ar::TrackedTarget>().session = session;
        ArContent::TargetEvents* events = stage->_events;
        // A dataset can hold several pages, so only sightings under this page's name are passed
        // on. The name is captured as a copy, since the options it comes from may be gone by the
        // time the tracker reports.
        session->onFound.Add(*events, [events, page](const Sdk::Ar::Observation& seen) {
            if (seen.name == page) events->OnTrackingFound();
        });
        // Losing the page counts only while the target is tracked, so the content is not told of a
        // loss without a find before it.
        session->onLost.Add(*events, [events, page](const Sdk::Ar::Observation& seen) {
            if (seen.name == page && events->IsTracked()) events->OnTrackingLost();
        });
    }
    if (bundled)
        target.AddComponent<ArContent::AssetBundleLoaderHandler>();
    else
        target.AddComponent<ArContent::JsonSceneElementHandler>().displayReferences =
            AppScenes::WinePanelLook::Build(ZEV21_ASSETS_DIR);
    // One frame passes before the stage is handed out, giving the new components their first
    // update ahead of Find.
    runtime.Step(1.0 / 30);
    return stage;
}

// Without a session the target is simply declared found. With one, the tracker has to recognise
// the page, and the result says whether it did in time. Success means tracking has begun, not that
// the content has finished loading; Run gives it time for that.
bool PageStage::Find() {
    if (!_session) {
        _events->OnTrackingFound();
        return true;
    }
    // At most 150 frames, 5 seconds of simulated time. Waiting for the tracker's worker after
    // every step lets it finish its work on the frame, so the outcome does not hang on the
    // machine's speed.
    for (int frame = 0; frame < 150 && !_events->IsTracked(); ++frame) {
        _runtime->Step(1.0 / 30);
        _session->GetObjectTracker().WaitIdle();
    }
    return _events->IsTracked();
}

void PageStage::Run(double seconds) {
    // The fraction of a frame is cut off: 2.5 seconds make 75 frames, 0.05 seconds make 1, and
    // zero or less makes none.
    const int frames = static_cast<int>(seconds * 30);
    for (int i = 0; i < frames; ++i) {
        _runtime->Step(1.0 / 30);
        // Simulated time would otherwise outrun work done on other threads, such as the tracker's;
        // the pause gives it real time to catch up.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool PageStage::Save(const std::string& png) const { return _shot->Save(png); }

std::vector<std::uint8_t> PageStage::Frame() const { return _shot->GetRenderer().ReadFrame(); }

void PageStage::Tap(Engine::Vector2 window) {
    // The pointer's screen is from the bottom left.
    const Engine::Vector2 at{window.x, static_cast<float>(_height) - window.y};
    Engine::PointerRouter::Current().PointerDown(0, at);
    // Press and release fall in separate frames, at the same spot and with the same pointer
    // number, so that the scene sees a full tap; the last step lets it react before Tap returns.
    _runtime->Step(1.0 / 30);
    Engine::PointerRouter::Current().PointerUp(0, at);
    _runtime->Step(1.0 / 30);
}

} // namespace Tools::PageScreenshot
