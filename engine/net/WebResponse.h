#pragma once
#include "engine/net/HttpHeaders.h"
#include "engine/net/NetworkError.h"

#include <string>

namespace Engine::Net {

// What a transport hands back for one finished transfer.
struct WebResponse {
    // A kept body has this many zero bytes readable past its end, in its own buffer, so that a reader working
    // in wide blocks (the JSON parser) can read it where it lies instead of copying it.
    static constexpr std::size_t BodySlack = 64;
    // Gives the body its slack; the buffer is moved only when it has no room left.
    static void KeepSlack(std::string& body) {
        const std::size_t size = body.size();
        body.append(BodySlack, '\0');
        body.resize(size);
    }

    long status = 0;     // 0 when no HTTP answer came
    std::string reason;  // the status line's reason phrase, when the server sent one
    HttpHeaders headers; // of the last answer, after redirections
    std::string body;
    std::string finalUrl; // empty means the request's own URL
    NetworkError error = NetworkError::None;
    std::string errorDetail; // extra words for the error text, never a header or body
};

} // namespace Engine::Net
