/*
 * Finds where one HTTP request ends in a buffer that grows as bytes arrive. Scan takes the buffer
 * from the request's first byte each time; offsets kept between calls let it resume instead of
 * starting over, so bytes already passed in must stay in place. Header lines come first and choose
 * the body's framing, then either a length is compared or chunks are walked. A non-zero
 * `_bodyStart` marks the headers as done, and a non-zero `_end` the whole request.
 */
#include "backend/server/RequestFramer.h"

#include "engine/strings/Ascii.h"

#include <algorithm>
#include <charconv>

namespace Backend {
namespace {

using Engine::Strings::Ascii;

// Bounds how many bytes may pile up after the last whole chunk while the next size line has no
// end.
constexpr std::size_t maxChunkLine = 4096;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool EndsWithChunked(std::string_view value) {
    constexpr std::string_view chunked = "chunked";
    return value.size() >= chunked.size() &&
           Ascii::EqualsIgnoreCase(value.substr(value.size() - chunked.size()), chunked);
}

} // namespace

RequestFramer::State RequestFramer::Scan(std::string_view bytes) {
    if (_end > 0) return State::Complete;
    if (_bodyStart == 0) {
        auto state = ScanHeaders(bytes);
        if (state != State::Complete) return state;
    }
    if (_chunked) return ScanChunks(bytes);
    // Cannot wrap: `_bodyStart` lies within bytes already seen, and the buffer must only grow.
    if (bytes.size() - _bodyStart < _contentLength) return State::Incomplete;
    _end = _bodyStart + _contentLength;
    return State::Complete;
}

RequestFramer::State RequestFramer::ScanHeaders(std::string_view bytes) {
    // `_scanned` is the start of the line not yet ended; the search for its end starts past what was seen.
    for (;;) {
        auto newline = bytes.find('\n', std::max(_scanned, _lineSearch));
        if (newline == std::string_view::npos) {
            _lineSearch = bytes.size();
            return bytes.size() > _limits->maxHeaderBytes ? State::HeadersTooLarge : State::Incomplete;
        }
        auto line = bytes.substr(_scanned, newline - _scanned);
        _scanned = _lineSearch = newline + 1;
        if (_scanned > _limits->maxHeaderBytes) return State::HeadersTooLarge;
        if (line.empty() || line.back() != '\r') return State::Malformed;
        line.remove_suffix(1);
        if (_lines++ == 0) continue; // the request line
        if (line.empty()) break;
        // `_lines` also counts the request line, hence the + 1: with a limit of 100, the 101st
        // header makes it 102 and is refused.
        if (_lines > _limits->maxHeaderCount + 1) return State::HeadersTooLarge;
        if (line.front() == ' ' || line.front() == '\t') return State::Malformed; // folded lines
        auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return State::Malformed;
        auto name = line.substr(0, colon);
        auto value = Trim(line.substr(colon + 1));
        if (Ascii::EqualsIgnoreCase(name, "Content-Length")) {
            // A repeated length is refused even if equal, and 19 digits stay below 2^64.
            if (_hasLength || value.empty() || value.size() > 19) return State::Malformed;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), _contentLength);
            if (error != std::errc() || end != value.data() + value.size()) return State::Malformed;
            _hasLength = true;
        } else if (Ascii::EqualsIgnoreCase(name, "Transfer-Encoding")) {
            // Anything but chunked last leaves the body without an end.
            if (!EndsWithChunked(value)) return State::Malformed;
            _chunked = true;
        } else if (Ascii::EqualsIgnoreCase(name, "Expect")) {
            _expectsContinue = Ascii::EqualsIgnoreCase(value, "100-continue");
        }
    }
    // Both framings at once are how requests are smuggled past a proxy: refused.
    if (_chunked && _hasLength) return State::Malformed;
    if (_contentLength > _limits->maxBodyBytes) return State::BodyTooLarge;
    _bodyStart = _chunkAt = _scanned;
    return State::Complete;
}

RequestFramer::State RequestFramer::ScanChunks(std::string_view bytes) {
    for (;;) {
        if (_inTrailers) {
            // Trailer lines up to an empty one; they count as headers.
            auto blank = bytes.substr(_chunkAt, 2) == "\r\n" ? _chunkAt : bytes.find("\r\n\r\n", _lineSearch);
            if (blank == std::string_view::npos) {
                // The four-byte mark may be split between two reads, so the next search backs up
                // three bytes: with 100 bytes seen it restarts at 97, or at the trailers' start if
                // that is later.
                _lineSearch = std::max(_chunkAt, bytes.size() < 3 ? 0 : bytes.size() - 3);
                return bytes.size() - _chunkAt + _bodyStart > _limits->maxHeaderBytes ? State::HeadersTooLarge
                                                                                      : State::Incomplete;
            }
            _end = blank == _chunkAt ? blank + 2 : blank + 4;
            return State::Complete;
        }
        auto lineEnd = bytes.find("\r\n", _chunkAt);
        if (lineEnd == std::string_view::npos)
            return bytes.size() - _chunkAt > maxChunkLine ? State::Malformed : State::Incomplete;
        auto sizeText = Trim(bytes.substr(_chunkAt, lineEnd - _chunkAt));
        // Extensions after a semicolon are dropped: "1A;a=b" leaves "1A", a chunk of 26 bytes.
        sizeText = Trim(sizeText.substr(0, sizeText.find(';')));
        std::size_t size = 0;
        if (sizeText.empty() || sizeText.size() > 15) return State::Malformed;
        auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
        if (error != std::errc() || end != sizeText.data() + sizeText.size()) return State::Malformed;
        auto data = lineEnd + 2;
        if (size == 0) {
            // From here `_chunkAt` marks the start of the trailers, no longer a chunk.
            _inTrailers = true;
            _chunkAt = _lineSearch = data;
            continue;
        }
        if (_bodyBytes + size > _limits->maxBodyBytes) return State::BodyTooLarge;
        // Nothing is recorded until the chunk and its CRLF are in, so the next call parses the
        // same size line again and `_bodyBytes` counts each chunk once.
        if (bytes.size() < data + size + 2) return State::Incomplete;
        if (bytes.substr(data + size, 2) != "\r\n") return State::Malformed;
        _bodyBytes += size;
        // For "5\r\nhello\r\n" at offset 0, data is 3 and the next size line starts at 3 + 5 + 2 =
        // 10.
        _chunkAt = data + size + 2;
    }
}

} // namespace Backend
