#pragma once
#include "engine/net/WebResponse.h"

#include <chrono>
#include <cstdint>

namespace Engine::Net {

class WebRequest;

// Moves requests over the wire. Every call comes from the main thread; Poll runs once per frame in the
// runtime's network phase, and between frames while a host waits; only in Poll may a transport report
// back through the sink.
class Transport {
public:
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void Progress(WebRequest& request, std::uint64_t received, std::uint64_t expected) = 0;
        // The transport forgets the request after this call.
        virtual void Finish(WebRequest& request, WebResponse response) = 0;
    };

    virtual ~Transport() = default;
    // Starts a transfer; the request outlives it (until Finish or Cancel).
    virtual void Begin(WebRequest& request) = 0;
    // Drops a transfer without reporting it.
    virtual void Cancel(WebRequest& request) = 0;
    virtual void Poll(Sink& sink) = 0;
    // Blocks up to `limit` until a transfer may have progressed (a transport may move transfers on meanwhile,
    // up to their end); for hosts (and tests) that would otherwise spin while only the network has work.
    virtual void WaitForActivity(std::chrono::milliseconds limit) = 0;
};

} // namespace Engine::Net
