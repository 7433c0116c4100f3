#pragma once

namespace Engine::Net {

// How long a request may wait on the network before it ends with NetworkError::Timeout; 0: no limit.
// Unlike a time limit on the whole exchange, these also suit long downloads: a big file on a slow but
// live link goes on, a server that accepted and then went silent does not hold the request for ever.
struct RequestLimits {
    double connectSeconds = 0; // name resolution, TCP and TLS together
    // Slower than this many bytes a second (request and answer together) for lowSpeedSeconds.
    double lowSpeedBytesPerSecond = 0;
    double lowSpeedSeconds = 0;

    bool operator==(const RequestLimits&) const = default;
};

} // namespace Engine::Net
