#include "sdk/ar/cloud/CloudRecognition.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/json/JsonDocument.h"
#include "engine/net/WebRequest.h"
#include "sdk/ar/cloud/CloudQueryPicture.h"

namespace Sdk::Ar::Cloud {

// Held by the client and, weakly, by the answer in flight, which finds it gone when the client is.
struct CloudRecognition::State {
    Settings settings;
    bool enabled = false, tracking = false, networkLost = false;
    std::shared_ptr<Engine::Net::WebRequest> inFlight;
    double lastSent = -1e9;
};

CloudRecognition::CloudRecognition(Settings settings) : _state(std::make_shared<State>()) {
    _state->settings = std::move(settings);
}

CloudRecognition::~CloudRecognition() {
    if (_state->inFlight) _state->inFlight->Abort();
}

bool CloudRecognition::IsEnabled() const { return _state->enabled; }
bool CloudRecognition::IsPausedByNetworkLoss() const { return _state->networkLost; }
bool CloudRecognition::IsQueryInFlight() const { return _state->inFlight != nullptr; }
bool CloudRecognition::IsScanning() const {
    return _state->enabled && !_state->tracking && !_state->networkLost;
}

void CloudRecognition::Changed(bool wasScanning) {
    if (IsScanning() != wasScanning) onStateChanged.Invoke(IsScanning());
}

void CloudRecognition::SetEnabled(bool enabled) {
    bool was = IsScanning();
    _state->enabled = enabled;
    Changed(was);
}

void CloudRecognition::SetTracking(bool tracking) {
    bool was = IsScanning();
    _state->tracking = tracking;
    Changed(was);
}

void CloudRecognition::ResumeAfterNetworkLoss() {
    bool was = IsScanning();
    _state->networkLost = false;
    Changed(was);
}

bool CloudRecognition::OfferFrame(const Sdk::Barcode::RgbImageView& frame) {
    auto& state = *_state;
    double now = Engine::Time::RealTimeSinceStartup();
    if (!IsScanning() || state.inFlight || now - state.lastSent < state.settings.minimumInterval)
        return false;
    auto jpeg = CloudQueryPicture::Jpeg(frame, state.settings.maxSide, state.settings.jpegQuality);
    if (jpeg.empty()) return false;
    auto request = Engine::Net::WebRequest::Post(state.settings.queryUrl, std::move(jpeg));
    request->SetRequestHeader("Content-Type", "image/jpeg");
    request->SetRequestHeader("Accept", "application/json");
    request->SetRequestHeader("X-API-KEY", state.settings.apiKey);
    request->SetTimeLimit(state.settings.timeLimit);
    state.inFlight = request;
    state.lastSent = now;
    std::weak_ptr<State> weak = _state;
    request->SendWebRequest([this, weak](Engine::Net::WebRequest& done) {
        auto alive = weak.lock();
        if (!alive || alive->inFlight.get() != &done) return;
        alive->inFlight.reset();
        if (done.IsNetworkError()) {
            if (done.GetNetworkError() == Engine::Net::NetworkError::Aborted) return;
            bool was = IsScanning();
            alive->networkLost = true;
            Engine::Log::Warning(fmt::format("Cloud recognition paused: {}", done.GetError()));
            onNetworkLost.Invoke(done.GetError());
            return Changed(was);
        }
        if (done.IsHttpError()) {
            Engine::Log::Warning(fmt::format("Cloud recognition query refused: {}", done.GetError()));
            return;
        }
        auto answer = Engine::Json::JsonDocument::Parse(done.GetText());
        auto result = answer["result"];
        if (!answer.Ok() || !result.IsObject()) {
            if (!answer.Ok()) Engine::Log::Warning("Cloud recognition: the answer is not JSON");
            return;
        }
        // Queries were switched off while this one was out: nobody wants its answer any more.
        if (!IsScanning()) return;
        onNewSearchResult.Invoke({result["targetName"].GetString(), result["metadata"].GetString()});
    });
    return true;
}

} // namespace Sdk::Ar::Cloud
