#pragma once
#include "app/api/ContentNegotiation.h"
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "engine/net/DownloadKind.h"
#include "engine/net/WebRequest.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Managers {

// The one HTTP client of the catalogue API, the recommendation service and image hosts. It sets the
// negotiation, token and app headers and the time limit, sends, and hands the finished request to the
// callback; status codes and bodies are the callers' business.
class ApiManager : public Helpers::Singletons::SceneSingleton<ApiManager> {
public:
    using ResponseCallback = std::function<void(Engine::Net::WebRequest&)>;
    static constexpr double DefaultTimeLimit = 15;

    // Kept with the client; requests use the platform's certificate validation.
    bool checkSsl = true;

    // An empty URL sends nothing and never calls back. The request is disposed once the callback returns.
    void Get(const std::string& _url, ResponseCallback _onResponse, bool _accessTokenNeeded = true,
             API::ContentNegotiation _acceptType = API::ContentNegotiation::Json,
             const std::optional<std::string>& customToken = std::nullopt);
    void Post(const std::string& _url, std::string _bodyContent, ResponseCallback _onResponse,
              double timeLimit = DefaultTimeLimit, bool _accessTokenNeeded = true,
              API::ContentNegotiation _contentNegotiationType = API::ContentNegotiation::Json,
              API::ContentNegotiation _acceptType = API::ContentNegotiation::Json);
    void Put(const std::string& _szUrl, std::string _bodyContent, ResponseCallback _onResponse,
             bool _accessTokenNeeded = true,
             API::ContentNegotiation _contentNegotiationType = API::ContentNegotiation::Json,
             API::ContentNegotiation _acceptType = API::ContentNegotiation::Json);
    void Delete(const std::string& _url, ResponseCallback _onResponse, bool _accessTokenNeeded = true,
                API::ContentNegotiation _acceptType = API::ContentNegotiation::Json);
    // The three download kinds have no time limit. A picture is decoded to fit `fit` (pixels; 0: no limit).
    void GetTexture(const std::string& _szUrl, ResponseCallback _onResponse, bool _bAccessTokenNeeded = true,
                    API::ContentNegotiation _acceptType = API::ContentNegotiation::Json,
                    std::pair<int, int> fit = {0, 0});
    void GetAssetBundle(const std::string& _szUrl, ResponseCallback _onResponse,
                        bool _bAccessTokenNeeded = true,
                        API::ContentNegotiation _acceptType = API::ContentNegotiation::Json);
    void GetAudioClip(const std::string& _url, ResponseCallback _onResponse, bool _accessTokenNeeded = true,
                      API::ContentNegotiation _acceptType = API::ContentNegotiation::Json,
                      Engine::Net::AudioType _audioType = Engine::Net::AudioType::OggVorbis);

    // "X-API-KEY", "X-APP-VERSION", "X-DEVICE-UNIQUE-IDENTIFIER", each only when it has a value.
    static void RequestHeaderBuilder(Engine::Net::WebRequest& _uwr);
    static bool SslCertificateIsValid(const std::string&) { return true; }

    const std::string& GetMimeType(API::ContentNegotiation type) const;
    // The token of requests that ask for the stored one.
    void SetAccessToken(std::string token) { _accessToken = std::move(token); }

private:
    void Send(std::shared_ptr<Engine::Net::WebRequest> request, ResponseCallback onResponse,
              API::ContentNegotiation acceptType, const std::string& token, std::optional<double> timeLimit,
              bool disposeAfterCallback);
    Engine::Routine SendRoutine(std::shared_ptr<Engine::Net::WebRequest> request, ResponseCallback onResponse,
                                bool disposeAfterCallback);
    std::shared_ptr<Engine::Net::WebRequest> WithBody(std::shared_ptr<Engine::Net::WebRequest> request,
                                                      API::ContentNegotiation contentType) const;
    const std::string& StoredToken(bool needed) const;

    std::array<std::string, API::ContentNegotiationCount> _contentNegotiationArray{"application/ld+json",
                                                                                   "",
                                                                                   "application/vnd.api+json",
                                                                                   "application/hal+json",
                                                                                   "application/x-yaml",
                                                                                   "text/csv",
                                                                                   "text/html",
                                                                                   "application/xml",
                                                                                   "text/xml",
                                                                                   "application/json"};
    std::string _accessToken;
};

} // namespace Managers
