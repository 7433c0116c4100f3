#pragma once
#include "engine/net/Transport.h"

#include <memory>
#include <unordered_map>

namespace Engine::Net {

// HTTP over libcurl's multi interface, driven by Poll on the main thread: no thread of ours, no blocking.
// TLS peer and host verification stay on; only http and https are allowed, redirections included.
class CurlTransport : public Transport {
public:
    // Connections kept open to one host at a time; more requests wait their turn and reuse them.
    static constexpr long DefaultHostConnections = 8;

    explicit CurlTransport(long maxHostConnections = DefaultHostConnections);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Begin(WebRequest& request) override;
    void Cancel(WebRequest& request) override;
    void Poll(Sink& sink) override;
    void WaitForActivity(std::chrono::milliseconds limit) override;

private:
    struct Transfer;

    void* _multi;
    std::unordered_map<WebRequest*, std::unique_ptr<Transfer>> _transfers;
};

} // namespace Engine::Net
