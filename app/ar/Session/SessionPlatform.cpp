#include "app/ar/Session/SessionPlatform.h"

#include "app/ar/Managers/CloudRecoManager.h"
#include "app/ar/Session/ArPlatform.h"
#include "app/core/Static/AppData.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "sdk/ar/ArSession.h"
#include "sdk/ar/cloud/CloudRecognition.h"
#include "sdk/ar/cloud/CloudTargetFollower.h"
#include "sdk/barcode/BarcodeReader.h"

#include <fmt/format.h>
#include <stdexcept>
#include <utility>

namespace Ar::Session {

namespace {

class Tracker : public IObjectTracker {
public:
    explicit Tracker(Sdk::Ar::ArSession& session) : _session(session) {}
    void Start() override { (void)_session.GetObjectTracker().Start(); }
    void Stop() override { _session.GetObjectTracker().Stop(); }
    bool IsActive() const override { return _session.GetObjectTracker().IsStarted(); }

private:
    Sdk::Ar::ArSession& _session;
};

// The frame on screen: the session grabs RGB888 already, so asking for it always succeeds.
class ShownFrames : public ICameraFrames {
public:
    explicit ShownFrames(Sdk::Ar::ArSession& session) : _session(session) {}
    bool SetRgbGrabbing(bool) override { return true; }
    std::optional<CameraImage> GrabRgb() override {
        const Sdk::Ar::CameraFrame& frame = _session.GetShownFrame();
        if (frame.rgb.empty() || !_session.GetCamera()) return std::nullopt;
        const auto bytes = frame.Bytes();
        return CameraImage{{bytes.begin(), bytes.end()}, frame.Width(), frame.Height()};
    }

private:
    Sdk::Ar::ArSession& _session;
};

// The session's camera, whichever is open at the time of the request: none refuses.
class Focus : public ICameraFocus {
public:
    explicit Focus(Sdk::Ar::ArSession& session) : _session(session) {}
    void SetContinuousAutofocus(std::function<void(bool)> answer) override {
        Sdk::Ar::CameraSource* camera = _session.GetCamera();
        const bool accepted = camera && camera->SetFocusMode(Sdk::Ar::FocusMode::ContinuousAuto);
        if (answer) answer(accepted);
    }

private:
    Sdk::Ar::ArSession& _session;
};

class Reader : public IBarcodeReader {
public:
    std::optional<std::string> Decode(const CameraImage& image) override {
        // The bytes held, not the size claimed: the reader checks the one against the other.
        auto read = _reader.Decode(
            {image.pixels.data(), image.pixels.size(), image.width, image.height, image.width * 3});
        if (!read) throw std::runtime_error("Barcode reader: " + read.ErrorText());
        return *read;
    }

private:
    Sdk::Barcode::BarcodeReader _reader;
};

class Cloud : public ICloudRecognition {
public:
    Cloud(std::shared_ptr<Sdk::Ar::Cloud::CloudRecognition> client,
          std::shared_ptr<Sdk::Ar::Cloud::CloudTargetFollower> follower)
        : _client(std::move(client)), _follower(std::move(follower)) {}
    void SetEnabled(bool enabled) override { _client->SetEnabled(enabled); }
    bool IsEnabled() const override { return _client->IsEnabled(); }
    // The next query starts afresh, and a target found since the last clearing is lost, so that the session
    // looks for labels again.
    void ClearTrackedTargets() override {
        _follower->Forget();
        // Whether labels are looked for stays the caller's choice (a mode switch), whatever the loss does.
        const bool enabled = _client->IsEnabled();
        Lost();
        _client->SetEnabled(enabled);
    }
    // A label found: followed from its frame when the service placed it, no queries meanwhile.
    void Found(const Sdk::Ar::Cloud::CloudSearchResult& result) {
        _found = true;
        if (!result.corners) return;
        _foundFrame = result.frame.index;
        _follower->Follow(result.targetName, result.frame, *result.corners);
        _client->SetTracking(true);
    }
    // The followed label's loss, when the frames just shown bring it.
    void Follow() {
        auto lost = _follower->Update();
        if (!lost) return;
        // Not even its own frame shows it where the service said: it stays found as an unplaced label does,
        // rather than lost at once and found again by the next query, over and over.
        if (!lost->problem.empty() && lost->frame == _foundFrame) {
            Engine::Log::Warning(
                fmt::format("[AR] {} is not followed: {}", _follower->Name(), lost->problem));
            _client->SetTracking(false);
            return;
        }
        Engine::Log::Info(fmt::format("[AR] Lost {} at frame {}{}", _follower->Name(), lost->frame,
                                      lost->problem.empty() ? "" : ": " + lost->problem));
        Lost();
    }

private:
    void Lost() {
        _client->SetTracking(false);
        if (!std::exchange(_found, false)) return;
        if (auto* manager = CloudRecoManager::Instance()) manager->OnTrackingLost();
    }

    std::shared_ptr<Sdk::Ar::Cloud::CloudRecognition> _client;
    std::shared_ptr<Sdk::Ar::Cloud::CloudTargetFollower> _follower;
    bool _found = false;
    std::uint64_t _foundFrame = 0;
};

} // namespace

void SessionPlatform::OnCreate() {
    _session = GetComponent<Sdk::Ar::ArSession>();
    if (!_session) {
        Engine::Log::Error("AR platform: no AR session on " + GetSceneObject().GetName());
        return;
    }
    ArPlatform& platform = ArPlatform::Current();
    platform.Clear();
    platform.objectTracker = std::make_shared<Tracker>(*_session);
    platform.camera = std::make_shared<ShownFrames>(*_session);
    platform.focus = std::make_shared<Focus>(*_session);
    platform.makeBarcodeReader = [] { return std::make_unique<Reader>(); };

    _cloud = std::make_shared<Sdk::Ar::Cloud::CloudRecognition>(Sdk::Ar::Cloud::CloudRecognition::Settings{
        Static::AppData::ApiBaseUrl() + "recognition/query", Static::AppData::ApiKey()});
    _follower = std::make_shared<Sdk::Ar::Cloud::CloudTargetFollower>();
    auto cloud = std::make_shared<Cloud>(_cloud, _follower);
    platform.cloudRecognition = cloud;
    _followCloud = [weak = std::weak_ptr<Cloud>(cloud)] {
        if (auto live = weak.lock()) live->Follow();
    };
    _cloud->onNewSearchResult.Add(
        *this, [found = std::weak_ptr<Cloud>(cloud)](const Sdk::Ar::Cloud::CloudSearchResult& result) {
            if (auto live = found.lock()) live->Found(result);
            if (auto* manager = CloudRecoManager::Instance())
                manager->OnNewSearchResult(result.targetName, result.metadata);
        });
    _cloud->onStateChanged.Add(*this, [](bool scanning) {
        if (auto* manager = CloudRecoManager::Instance()) manager->OnStateChanged(scanning);
    });
    _cloud->onNetworkLost.Add(*this, [](const std::string& error) {
        Engine::Log::Warning("Cloud recognition paused, the network is lost: " + error);
    });

    _session->onPaused.Add(*this, [](bool paused) { ArPlatform::Current().paused.Invoke(paused); });
    platform.shutDown = [this] {
        if (_session) _session->SetPaused(true);
        if (_cloud) _cloud->SetEnabled(false);
        if (_follower) _follower->Forget();
    };
}

void SessionPlatform::OnUpdate() {
    if (!_session) return;
    _cloud->Update();
    _followCloud();
    const Sdk::Ar::CameraFrame& frame = _session->GetShownFrame();
    if (frame.rgb.empty()) return;
    // The platform runs once the session has its camera and has shown a first frame.
    if (!_started && _session->IsInitialized()) {
        _started = true;
        ArPlatform::Current().NotifyStarted();
    }
    // Each new frame on screen is offered once; the client's pacing decides whether it goes.
    if (_offered && *_offered == frame.index) return;
    _offered = frame.index;
    _follower->Submit(frame);
    _cloud->OfferFrame(frame);
}

void SessionPlatform::OnDestroy() {
    if (auto* platform = Engine::Runtime::Current().FindService<ArPlatform>()) platform->Clear();
    _cloud.reset();
    _follower.reset();
    _session = nullptr;
}

} // namespace Ar::Session
