#pragma once
#include <cstddef>
#include <string_view>

#include "backend/server/ServerLimits.h"

namespace Backend {

// Finds where one HTTP/1.1 request ends in the bytes received so far, applying the size limits before the
// request is buffered further. Called again with the same, grown buffer as bytes arrive; the scan resumes
// where it stopped, so a client sending a byte at a time costs no rescans.
class RequestFramer {
public:
    enum class State {
        Incomplete,
        Complete,
        Malformed,       // 400
        BodyTooLarge,    // 413
        HeadersTooLarge, // 431
    };

    explicit RequestFramer(const ServerLimits& limits) : _limits(&limits) {}

    State Scan(std::string_view bytes);
    // The request's length in bytes, once Complete.
    std::size_t Size() const { return _end; }
    // The headers are in, the body is not, and the client waits for "100 Continue" before sending it.
    bool WaitsForContinue() const { return _expectsContinue && _bodyStart > 0 && _end == 0; }
    void Reset() { *this = RequestFramer(*_limits); }

private:
    State ScanHeaders(std::string_view bytes);
    State ScanChunks(std::string_view bytes);

    const ServerLimits* _limits;
    std::size_t _scanned = 0;    // start of the header line not yet ended
    std::size_t _lineSearch = 0; // where the search for a line's end resumes
    std::size_t _lines = 0;      // header lines seen
    std::size_t _bodyStart = 0;  // 0 while the headers are incomplete
    std::size_t _end = 0;        // 0 while the request is incomplete
    bool _chunked = false;
    bool _hasLength = false;
    bool _inTrailers = false;
    bool _expectsContinue = false;
    std::size_t _contentLength = 0;
    std::size_t _chunkAt = 0;   // start of the next chunk-size line
    std::size_t _bodyBytes = 0; // chunk data declared so far
};

} // namespace Backend
