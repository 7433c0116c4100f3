#pragma once
#include "app/ar/Catalogue/ScanCatalogueManager.h"
#include "app/ar/ImageTargets/ImageTargetManager.h"
#include "app/ar/Managers/ScanTypeManager.h"
#include "app/arcontent/TargetContent/TargetEvents.h"
#include "app/core/Static/AppData.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "app/gui/ToastSystem/ToastManager.h"
#include "app/scenes/CatalogueScanView.h"
#include "app/scenes/ToastView.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraBackground.h"
#include "engine/scene3d/CameraLens.h"
#include "engine/storage/MemoryPreferences.h"
#include "sdk/ar/ArSession.h"
#include "sdk/ar/camera/VirtualCamera.h"
#include "tests/app/ar/CatalogueStoreFixture.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <memory>

namespace Testing {

// A camera held over one picture of the drawn catalogue, which the test changes as the user
// would turn the pages; frames are numbered on, whatever the picture.
class PageCamera : public Sdk::Ar::CameraSource {
public:
    PageCamera() { ShowNothing(); }

    void Show(const std::filesystem::path& png) {
        cv::Mat rgb;
        cv::cvtColor(cv::imread(png.string()), rgb, cv::COLOR_BGR2RGB);
        Film(rgb);
    }
    void ShowNothing() { Film(cv::Mat(480, 640, CV_8UC3, cv::Scalar(190, 190, 190))); }

    std::string Describe() const override { return "page camera"; }
    Engine::Result<Sdk::Ar::CameraFrame> Grab() override {
        auto frame = _camera->Grab();
        if (frame) {
            frame->index = _frames;
            frame->time = static_cast<double>(_frames) / _camera->FramesPerSecond();
        }
        ++_frames;
        return frame;
    }

private:
    void Film(const cv::Mat& rgb) {
        // Brought in from arm's length, a little tilted, as a hand holds a catalogue.
        Sdk::Ar::VirtualShot far, near;
        far.distance = 0.42, far.tilt = 10, far.noise = 2;
        near.distance = 0.30, near.tilt = 5, near.noise = 2;
        Sdk::Ar::VirtualPath path;
        path.Add(0, far).Add(0.2, near);
        _camera = std::make_unique<Sdk::Ar::VirtualCamera>(
            std::vector<Sdk::Ar::VirtualPicture>{{rgb, 0.21, 0}}, path, Sdk::Ar::VirtualCamera::Options{});
    }

    std::unique_ptr<Sdk::Ar::VirtualCamera> _camera;
    std::uint64_t _frames = 0;
};

// The AR scene's catalogue flow, as the app builds it, with its session filming the drawn catalogue and
// the local backend's file storage holding the editions' datasets and descriptions (version "0"). Each run
// is a start of the app over the same data folder and preferences store.
class CatalogueFlowFixture : public CatalogueStoreFixture {
protected:
    static inline const std::filesystem::path Folder = std::filesystem::path(ZEV21_BINARY_DIR) / "catalogue";

    // The bytes of a file the catalogue tool drew.
    static std::string Drawn(const std::string& name) {
        std::ifstream in(Folder / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    void SetUp() override {
        CatalogueStoreFixture::SetUp();
        for (const std::string name : {"national", "regional", "couvertures"}) Publish(name, "0");
        for (const std::string name : {"national", "regional"})
            Put("JsonSceneData21/" + name + ".json", Drawn(name + ".json"), "0");
    }

    // Stores the drawn dataset `name` with its version text.
    void Publish(const std::string& name, const std::string& version) {
        Put("Datasets21/" + name + ".xml", Drawn(name + ".xml"), version);
        Put("Datasets21/" + name + ".dat", Drawn(name + ".dat"), version);
    }

    // A start of the app with the AR scene in the Cloud mode it starts in.
    void Start() {
        loaded.reset();
        NewRun().GetRuntime().SetService<Engine::Preferences>(preferences);
        harness->BuildScene("ARScene", [this](Engine::Scene& scene) {
            Engine::SceneObject& eye = scene.CreateObject("AR Camera");
            eye.AddComponent<Engine::CameraBackground>();
            eye.AddComponent<Engine::CameraLens>();
            session = &eye.AddComponent<Sdk::Ar::ArSession>();
            auto owned = std::make_unique<PageCamera>();
            camera = owned.get();
            session->SetCamera(std::move(owned));
            toasts = &AppScenes::ToastView::BuildManager(scene);
            Engine::SceneObject& managers = scene.CreateObject("ArManagers");
            modes = &Engine::SceneObject::Create("ScanTypeManager", &managers)
                         .AddComponent<Managers::ScanTypeManager>();
            AppScenes::CatalogueScanView::Build(scene);
        });
        harness->Step();
        flow = ScanCatalogueManager::Instance();
        targets = ImageTargetManager::Instance();
        flow->onDataSetLoaded.Add([this](bool ok) { loaded = ok; });
        harness->Advance(1); // the first mode selection
    }

    // Frames until `done`, each waiting for the tracker to finish what it was given.
    template <class Pred> bool Film(Pred done) {
        return StepUntil([&] {
            session->GetObjectTracker().WaitIdle();
            return done();
        });
    }

    // The camera turned away from the catalogue until the session has lost whatever it was tracking.
    bool LookAway() {
        camera->ShowNothing();
        return Film([this] { return session->GetTracked().empty(); });
    }

    bool Loaded() {
        return Film([this] { return loaded.has_value(); });
    }

    std::vector<std::string> Targets() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < targets->GetSceneObject().GetChildCount(); ++i)
            if (!targets->GetSceneObject().GetChild(i).IsDying())
                names.push_back(targets->GetSceneObject().GetChild(i).GetName());
        return names;
    }

    std::string Remembered() const {
        return preferences->GetString(Static::AppData::DatasetPreviouslySelectedKey);
    }

    // The message of the toast on screen, or "".
    std::string Toast() const {
        const auto& toast = toasts->GetCurrentToast();
        return toast ? toast->message : "";
    }

    static std::filesystem::path Cover(const std::string& edition) {
        return Folder / edition / (edition + "-couverture.png");
    }

    std::shared_ptr<Engine::MemoryPreferences> preferences = std::make_shared<Engine::MemoryPreferences>();
    Sdk::Ar::ArSession* session = nullptr;
    PageCamera* camera = nullptr;
    ToastSystem::ToastManager* toasts = nullptr;
    Managers::ScanTypeManager* modes = nullptr;
    ScanCatalogueManager* flow = nullptr;
    ImageTargetManager* targets = nullptr;
    std::optional<bool> loaded;
};

} // namespace Testing
