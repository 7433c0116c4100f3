/*
 * Builds requests to the cloud and turns their answers into a value or one line of failure text.
 * ParseObject runs Check first, so a body is read as a result only after a 2xx status; for other
 * statuses Check asks ServerMessage for the server's own words.
 */
#include "sdk/cloud/CloudCall.h"

namespace Sdk::Cloud {

std::shared_ptr<Engine::Net::WebRequest> CloudCall::Json(Engine::Net::HttpMethod method, std::string url) {
    auto request = Engine::Net::WebRequest::Create(method, std::move(url));
    request->SetRequestHeader("Accept", "application/json");
    request->SetTimeLimit(TimeLimitSeconds);
    return request;
}

std::string CloudCall::ServerMessage(const Engine::Net::WebRequest& request) {
    auto body = Engine::Json::JsonDocument::Parse(request.GetText());
    return body["error"].GetString();
}

Engine::Result<void> CloudCall::Check(const Engine::Net::WebRequest& request, std::string_view action) {
    std::string reason;
    if (request.IsNetworkError()) {
        reason = request.GetError();
    } else if (request.GetStatusCode() < 200 || request.GetStatusCode() >= 300) {
        // The request may not count every status outside 2xx as an HTTP error, so the code itself
        // is then the reason, as in "unexpected HTTP 304".
        reason = request.IsHttpError() ? request.GetError()
                                       : "unexpected HTTP " + std::to_string(request.GetStatusCode());
        if (auto message = ServerMessage(request); !message.empty()) reason += " (" + message + ")";
    } else {
        return {};
    }
    return Engine::Fail("{}: {}", action, reason);
}

Engine::Result<Engine::Json::JsonDocument> CloudCall::ParseObject(const Engine::Net::WebRequest& request,
                                                                  std::string_view action) {
    if (auto answered = Check(request, action); !answered) return std::move(answered).TakeError();
    auto document = Engine::Json::JsonDocument::Parse(request.GetText());
    if (!document.Ok()) return Engine::Fail("{}: malformed reply ({})", action, document.Error());
    // A list or a bare value is valid JSON but is refused here, so callers can look up members in
    // the root.
    if (!document.Root().IsObject()) return Engine::Fail("{}: malformed reply (not a JSON object)", action);
    return document;
}

} // namespace Sdk::Cloud
