#include "sdk/ar/cloud/CloudRecognition.h"

#include <cmath>
#include <exception>
#include <fmt/format.h>
#include <future>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/json/JsonDocument.h"
#include "engine/net/WebRequest.h"
#include "sdk/ar/cloud/CloudQueryPicture.h"

namespace Sdk::Ar::Cloud {

namespace {

// The label's corners of an answer, from the picture sent to the frame it was made of; nothing when the
// answer has none or they are not eight numbers.
std::optional<std::array<cv::Point2f, 4>> FrameCorners(const Engine::Json::JsonValue& corners,
                                                       double toFrameX, double toFrameY) {
    if (corners.IsMissing() || corners.IsNull()) return std::nullopt;
    std::vector<double> numbers;
    for (Engine::Json::JsonValue n : corners.Items())
        if (n.IsNumber() && std::isfinite(n.GetDouble())) numbers.push_back(n.GetDouble());
    if (numbers.size() != 8 || corners.Size() != 8) {
        Engine::Log::Warning(
            "Cloud recognition: the label's corners are not eight numbers; it is not followed");
        return std::nullopt;
    }
    std::array<cv::Point2f, 4> out;
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = {float(numbers[2 * i] * toFrameX), float(numbers[2 * i + 1] * toFrameY)};
    return out;
}

} // namespace

// Held by the client and, weakly, by the answer in flight, which finds it gone when the client is.
struct CloudRecognition::State {
    Settings settings;
    bool enabled = false, tracking = false, networkLost = false;
    // The query being made: its frame, and the picture the worker is making of it.
    CameraFrame encodingFrame;
    std::future<std::string> encoding;
    // The query out: its frame and the size of the picture sent.
    std::shared_ptr<Engine::Net::WebRequest> inFlight;
    CameraFrame sentFrame;
    std::pair<int, int> sentSize;
    double lastSent = -1e9;
};

CloudRecognition::CloudRecognition(Settings settings) : _state(std::make_shared<State>()) {
    _state->settings = std::move(settings);
}

CloudRecognition::~CloudRecognition() {
    if (_state->inFlight) _state->inFlight->Abort();
    // The worker's picture, if any, is waited for by its future.
}

bool CloudRecognition::IsEnabled() const { return _state->enabled; }
bool CloudRecognition::IsPausedByNetworkLoss() const { return _state->networkLost; }
bool CloudRecognition::IsQueryInFlight() const { return _state->inFlight || _state->encoding.valid(); }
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

bool CloudRecognition::OfferFrame(const CameraFrame& frame) {
    auto& state = *_state;
    double now = Engine::Time::RealTimeSinceStartup();
    if (!IsScanning() || IsQueryInFlight() || now - state.lastSent < state.settings.minimumInterval)
        return false;
    if (frame.rgb.empty() || frame.rgb.type() != CV_8UC3 || !frame.rgb.isContinuous()) return false;
    state.lastSent = now;
    state.encodingFrame = frame;
    state.encoding = std::async(
        std::launch::async, [frame, maxSide = state.settings.maxSide, quality = state.settings.jpegQuality] {
            return CloudQueryPicture::Jpeg(
                Sdk::Barcode::RgbImageView::Packed(frame.rgb.data, frame.Width(), frame.Height()), maxSide,
                quality);
        });
    return true;
}

void CloudRecognition::WaitForPicture() const {
    if (_state->encoding.valid()) _state->encoding.wait();
}

void CloudRecognition::Update() {
    auto& state = *_state;
    if (!state.encoding.valid() ||
        state.encoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    std::string jpeg;
    try {
        jpeg = state.encoding.get();
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format("Cloud recognition: the picture could not be made: {}", e.what()));
    }
    // Queries were switched off while the picture was being made.
    if (jpeg.empty() || !IsScanning()) {
        state.encodingFrame = {};
        return;
    }
    Send(std::move(jpeg));
}

void CloudRecognition::Send(std::string jpeg) {
    auto& state = *_state;
    auto request = Engine::Net::WebRequest::Post(state.settings.queryUrl, std::move(jpeg));
    request->SetRequestHeader("Content-Type", "image/jpeg");
    request->SetRequestHeader("Accept", "application/json");
    request->SetRequestHeader("X-API-KEY", state.settings.apiKey);
    request->SetTimeLimit(state.settings.timeLimit);
    state.inFlight = request;
    state.sentFrame = std::move(state.encodingFrame);
    state.encodingFrame = {};
    state.sentSize =
        CloudQueryPicture::Size(state.sentFrame.Width(), state.sentFrame.Height(), state.settings.maxSide);
    std::weak_ptr<State> weak = _state;
    request->SendWebRequest([this, weak](Engine::Net::WebRequest& done) {
        auto alive = weak.lock();
        if (!alive || alive->inFlight.get() != &done) return;
        alive->inFlight.reset();
        Answered(done);
    });
}

void CloudRecognition::Answered(Engine::Net::WebRequest& done) {
    auto& state = *_state;
    CameraFrame frame = std::move(state.sentFrame);
    state.sentFrame = {};
    if (done.IsNetworkError()) {
        if (done.GetNetworkError() == Engine::Net::NetworkError::Aborted) return;
        // A service slow to answer (its first query builds its index) is not a lost network: nothing here
        // would resume queries after it, and the next query may well be answered.
        if (done.GetNetworkError() == Engine::Net::NetworkError::Timeout) {
            Engine::Log::Warning(fmt::format("Cloud recognition query unanswered: {}", done.GetError()));
            return;
        }
        bool was = IsScanning();
        state.networkLost = true;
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
    const auto [sentWidth, sentHeight] = state.sentSize;
    auto corners = FrameCorners(result["corners"], double(frame.Width()) / sentWidth,
                                double(frame.Height()) / sentHeight);
    onNewSearchResult.Invoke(
        {result["targetName"].GetString(), result["metadata"].GetString(), std::move(frame), corners});
}

} // namespace Sdk::Ar::Cloud
