#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "sdk/ar/cloud/CloudSearchResult.h"

namespace Engine::Net {
class WebRequest;
}

namespace Sdk::Ar::Cloud {

// Cloud recognition: sends camera frames to the label recognition service and reports the labels it finds.
// Paced for a phone: a query only while it is enabled and no target is tracked, at most one every
// `minimumInterval` seconds of real time, and never two at once. The picture sent is made from the frame on
// a worker thread, so that the main thread never waits for a JPEG encoder. Answers come on the main thread,
// in the frame's network phase; an answer that arrives once queries are no longer wanted (disabled, or a
// target tracked meanwhile) is dropped. A lost network stops the queries until `ResumeAfterNetworkLoss()`
// (the connectivity check calls it once the network is back), and is reported through `onNetworkLost`; a
// query that runs out of time is only dropped.
class CloudRecognition {
public:
    struct Settings {
        std::string queryUrl; // the service's query address
        std::string apiKey;   // sent as "X-API-KEY"
        double minimumInterval = 0.4;
        double timeLimit = 10;
        int maxSide = 640; // of the picture sent
        int jpegQuality = 80;
    };

    explicit CloudRecognition(Settings settings);
    ~CloudRecognition();
    CloudRecognition(const CloudRecognition&) = delete;
    CloudRecognition& operator=(const CloudRecognition&) = delete;

    // The cloud recognition component's enabled flag; off at first.
    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    // A recognised target is being tracked: no queries meanwhile.
    void SetTracking(bool tracking);
    void ResumeAfterNetworkLoss();
    bool IsPausedByNetworkLoss() const;
    // Whether frames are being sent: enabled, nothing tracked, the network not lost.
    bool IsScanning() const;
    bool IsQueryInFlight() const;

    // Each new camera frame, on the main thread. Starts a query with it when the pacing allows; tells
    // whether it did. The frame's pixels are shared with the worker, which only reads them. A frame that is
    // not RGB888 is never sent.
    bool OfferFrame(const CameraFrame& frame);
    // Each frame, on the main thread: sends the picture the worker has made meanwhile.
    void Update();
    // Waits until the picture being made, if any, is ready (tests, tools).
    void WaitForPicture() const;

    Engine::Event<const CloudSearchResult&> onNewSearchResult;
    // The scanning state, each time it changes.
    Engine::Event<bool> onStateChanged;
    // The request's error text; for the connectivity check.
    Engine::Event<const std::string&> onNetworkLost;

private:
    struct State;
    void Changed(bool wasScanning);
    void Send(std::string jpeg);
    void Answered(Engine::Net::WebRequest& done);

    std::shared_ptr<State> _state;
};

} // namespace Sdk::Ar::Cloud
