/*
 * Sends HTTP requests and returns their results through callbacks. The public methods create the
 * WebRequest that fits the verb or download kind, choose token and time limit, and pass it to
 * Send. Send adds the common headers and starts SendRoutine, which waits for the reply and then
 * runs the callback. The stored token is copied into the header while the request is prepared, so
 * SetAccessToken affects later requests and not those already under way.
 */
#include "app/api/Managers/ApiManager.h"

#include "app/core/Static/AppData.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace Managers {

using API::ContentNegotiation;
using Engine::Net::WebRequest;

namespace {
// StoredToken returns a reference, so the "no token" case needs a string that outlives the call.
const std::string NoToken;
}

// The enum value is the index into the array, so both must keep the same order: Json is 9 and
// finds the tenth entry, "application/json". A new kind needs its string at the matching place.
const std::string& ApiManager::GetMimeType(ContentNegotiation type) const {
    return _contentNegotiationArray[static_cast<std::size_t>(type)];
}

const std::string& ApiManager::StoredToken(bool needed) const { return needed ? _accessToken : NoToken; }

void ApiManager::Get(const std::string& _url, ResponseCallback _onResponse, bool _accessTokenNeeded,
                     ContentNegotiation _acceptType, const std::optional<std::string>& customToken) {
    if (_url.empty()) return;
    // A custom token wins over the stored one, whatever `_accessTokenNeeded` says. One that is set
    // but empty sends the request without an Authorization header.
    const std::string& token = customToken ? *customToken : StoredToken(_accessTokenNeeded);
    Send(WebRequest::Get(_url), std::move(_onResponse), _acceptType, token, DefaultTimeLimit, true);
}

void ApiManager::Post(const std::string& _url, std::string _bodyContent, ResponseCallback _onResponse,
                      double timeLimit, bool _accessTokenNeeded, ContentNegotiation _contentNegotiationType,
                      ContentNegotiation _acceptType) {
    if (_url.empty()) return;
    Send(WithBody(WebRequest::Post(_url, std::move(_bodyContent)), _contentNegotiationType),
         std::move(_onResponse), _acceptType, StoredToken(_accessTokenNeeded), timeLimit, false);
}

void ApiManager::Put(const std::string& _szUrl, std::string _bodyContent, ResponseCallback _onResponse,
                     bool _accessTokenNeeded, ContentNegotiation _contentNegotiationType,
                     ContentNegotiation _acceptType) {
    if (_szUrl.empty()) return;
    Send(WithBody(WebRequest::Put(_szUrl, std::move(_bodyContent)), _contentNegotiationType),
         std::move(_onResponse), _acceptType, StoredToken(_accessTokenNeeded), DefaultTimeLimit, false);
}

void ApiManager::Delete(const std::string& _url, ResponseCallback _onResponse, bool _accessTokenNeeded,
                        ContentNegotiation _acceptType) {
    if (_url.empty()) return;
    Send(WebRequest::Delete(_url), std::move(_onResponse), _acceptType, StoredToken(_accessTokenNeeded),
         DefaultTimeLimit, false);
}

void ApiManager::GetTexture(const std::string& _szUrl, ResponseCallback _onResponse, bool _bAccessTokenNeeded,
                            ContentNegotiation _acceptType, std::pair<int, int> fit) {
    if (_szUrl.empty()) return;
    std::shared_ptr<WebRequest> request = WebRequest::GetTexture(_szUrl);
    // The fit has to be set before Send, which starts the request.
    request->SetPictureFit(fit.first, fit.second);
    // nullopt stands for no time limit, as a large download may well take longer than the default.
    Send(std::move(request), std::move(_onResponse), _acceptType, StoredToken(_bAccessTokenNeeded),
         std::nullopt, false);
}

void ApiManager::GetAssetBundle(const std::string& _szUrl, ResponseCallback _onResponse,
                                bool _bAccessTokenNeeded, ContentNegotiation _acceptType) {
    if (_szUrl.empty()) return;
    Send(WebRequest::GetContentBundle(_szUrl), std::move(_onResponse), _acceptType,
         StoredToken(_bAccessTokenNeeded), std::nullopt, false);
}

void ApiManager::GetAudioClip(const std::string& _url, ResponseCallback _onResponse, bool _accessTokenNeeded,
                              ContentNegotiation _acceptType, Engine::Net::AudioType _audioType) {
    if (_url.empty()) return;
    Send(WebRequest::GetAudio(_url, _audioType), std::move(_onResponse), _acceptType,
         StoredToken(_accessTokenNeeded), std::nullopt, false);
}

// Content-Type describes the body being sent, while the Accept header set in Send names the kind
// wanted back. The same request is returned so that the call can be nested in Send's arguments.
std::shared_ptr<WebRequest> ApiManager::WithBody(std::shared_ptr<WebRequest> request,
                                                 ContentNegotiation contentType) const {
    request->SetRequestHeader("Content-Type", GetMimeType(contentType));
    return request;
}

// Headers and time limit are set before the routine starts, since they must be in place when the
// request goes out. `token` may be a reference to the caller's string; it is used only here and
// not passed on to the routine.
void ApiManager::Send(std::shared_ptr<WebRequest> request, ResponseCallback onResponse,
                      ContentNegotiation acceptType, const std::string& token,
                      std::optional<double> timeLimit, bool disposeAfterCallback) {
    request->SetRequestHeader("Accept", GetMimeType(acceptType));
    if (!token.empty()) request->SetRequestHeader("Authorization", "Bearer " + token);
    RequestHeaderBuilder(*request);
    request->SetTimeLimit(timeLimit);
    StartRoutine(SendRoutine(std::move(request), std::move(onResponse), disposeAfterCallback));
}

// The shared pointer and the callback are held by value, which keeps them alive while the routine
// is suspended. The callback also runs for failed requests, so it has to check the outcome itself.
Engine::Routine ApiManager::SendRoutine(std::shared_ptr<WebRequest> request, ResponseCallback onResponse,
                                        bool disposeAfterCallback) {
    co_await request->SendWebRequest();
    if (onResponse) onResponse(*request);
    // Disposal comes last because the callback reads the reply from the request. When it applies,
    // as for Get, a callback must copy what it wants to keep.
    if (disposeAfterCallback) request->Dispose();
}

void ApiManager::RequestHeaderBuilder(WebRequest& _uwr) {
    const auto setIfAny = [&](const char* name, std::string_view value) {
        if (!value.empty()) _uwr.SetRequestHeader(name, value);
    };
    setIfAny("X-API-KEY", Static::AppData::ApiKey());
    setIfAny("X-APP-VERSION", Engine::Application::Version());
    setIfAny("X-DEVICE-UNIQUE-IDENTIFIER",
             Engine::Runtime::Current().Service<Engine::Application>().DeviceUniqueIdentifier());
}

} // namespace Managers
