#pragma once
#include "engine/net/HttpHeaders.h"
#include "engine/net/NetworkError.h"

#include <string>

namespace Engine::Net {

// What a transport hands back for one finished transfer.
struct WebResponse {
    long status = 0;           // 0 when no HTTP answer came
    std::string reason;        // the status line's reason phrase, when the server sent one
    HttpHeaders headers;       // of the last answer, after redirections
    std::string body;
    std::string finalUrl;      // empty means the request's own URL
    NetworkError error = NetworkError::None;
    std::string errorDetail;   // extra words for the error text, never a header or body
};

} // namespace Engine::Net
