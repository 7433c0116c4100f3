#pragma once
#include "engine/core/Result.h"
#include "engine/json/JsonDocument.h"
#include "engine/net/WebRequest.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Sdk::Cloud {

// The exchange every cloud operation shares: a JSON request with a time limit, and the reading of its
// answer into either a parsed object or a readable failure text.
class CloudCall {
public:
    static constexpr double TimeLimitSeconds = 30;

    // A request asking for JSON, with the time limit.
    static std::shared_ptr<Engine::Net::WebRequest> Json(Engine::Net::HttpMethod method, std::string url);

    // Success for a 2xx answer; otherwise "<action>: <reason>", with the server's own error text when it sent
    // one.
    static Engine::Result<void> Check(const Engine::Net::WebRequest& request, std::string_view action);
    // A successful answer parsed as a JSON object; a failure says why, led by `action`.
    static Engine::Result<Engine::Json::JsonDocument> ParseObject(const Engine::Net::WebRequest& request,
                                                                  std::string_view action);
    // The "error" text of a JSON error answer, or empty.
    static std::string ServerMessage(const Engine::Net::WebRequest& request);
};

} // namespace Sdk::Cloud
