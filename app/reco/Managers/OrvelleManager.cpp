/*
 * Runs the quiz exchange with the recommendation service as a chain of callbacks.
 * GetPersonalizedResult checks the answers, then goes straight to Search when a token is held, or
 * through LogInAndSearch when not; Search sends the answers, stores the result and announces it.
 * The address and the token are static and shared by these steps, so the routine begun in OnStart
 * must have read the address before an exchange starts. A failure travels back as a Failure value,
 * which decides between a new login and giving up.
 */
#include "app/reco/Managers/OrvelleManager.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/api/Managers/ApiManager.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Static/AppData.h"
#include "app/reco/Orvelle/Entities/Token.h"
#include "app/reco/Orvelle/OrvelleHelper.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "engine/json/RecordReader.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Preferences.h"
#include "sdk/cloud/DocumentStore.h"

namespace Managers {

using API::ContentNegotiation;
using Orvelle::Entities::OrvelleReco;

namespace {
// The one HTTP status that SendAnswers reports as Refused; other HTTP errors count as Request.
constexpr long Unauthorized = 401;
constexpr double LoginTimeLimit = 15;
} // namespace

std::string OrvelleManager::Credentials::ToJson() const {
    Engine::Json::JsonWriter w;
    w.BeginObject().Key("username").String(username).Key("password").String(password).EndObject();
    return w.Take();
}

std::vector<std::string> OrvelleManager::Result::Eans() const {
    std::vector<std::string> eans;
    eans.reserve(recos.size());
    for (const OrvelleReco& reco : recos) eans.push_back(reco.ean);
    return eans;
}

std::optional<int> OrvelleManager::Result::FindRatingByEan(std::string_view ean) const {
    for (const OrvelleReco& reco : recos)
        if (reco.ean == ean) return reco.rating;
    return std::nullopt;
}

std::string OrvelleManager::Result::ToJson() const {
    Engine::Json::JsonWriter w;
    w.BeginObject().Key("recos").BeginArray();
    for (const OrvelleReco& reco : recos)
        w.BeginObject().Key("ean").String(reco.ean).Key("rating").Int(reco.rating).EndObject();
    w.EndArray().EndObject();
    return w.Take();
}

std::optional<OrvelleManager::Result> OrvelleManager::Result::FromJson(std::string_view json) {
    const auto document = Engine::Json::JsonDocument::Parse(json);
    // An empty "recos" array passes and gives a result without wines, which is not the same as
    // none.
    if (!document["recos"].IsArray()) return std::nullopt;
    Result result;
    for (Engine::Json::JsonValue node : document["recos"].Items()) {
        OrvelleReco& reco = result.recos.emplace_back();
        Engine::Json::RecordReader(node).Read("ean", reco.ean).Read("rating", reco.rating);
    }
    return result;
}

void OrvelleManager::OnStart() { StartRoutine(ReadBaseUrl()); }

void OrvelleManager::OnDestroy() {
    // The address and token are static, so an instance that is not the current one must leave them
    // alone when it goes.
    if (Instance() != this) return;
    _baseUrl.clear();
    _token.clear();
}

// OnStart does not wait for the reply; until it arrives BaseUrl() returns what it held before,
// which is empty on a first start. A failed read leaves it unchanged.
Engine::Routine OrvelleManager::ReadBaseUrl() {
    const Sdk::Cloud::DocumentStore store(Static::AppData::Settings().DocumentStoreUrl);
    const auto reply = co_await store.Document("AppUrl", "orvelle").Get();
    // A document that is missing or has no address is as unreadable as a failed read.
    if (!reply.IsCompletedSuccessfully() || reply.Result().Get("url").AsString().empty()) {
        Engine::Log::Error("Cannot get orvelle api's base url");
        co_return;
    }
    _baseUrl = reply.Result().Get("url").AsString();
}

bool OrvelleManager::IsOrvelleSurveyTaken() { return Engine::Preferences::Current().HasKey(ORVELLE_KEY); }

std::optional<OrvelleManager::Result> OrvelleManager::LoadPersonalizedResult() {
    const Engine::Preferences& preferences = Engine::Preferences::Current();
    if (!preferences.HasKey(ORVELLE_KEY)) return std::nullopt;
    auto result = Result::FromJson(preferences.GetString(ORVELLE_KEY));
    // Only a stored text that cannot be read is logged; a missing key is the normal state before a
    // quiz. So IsOrvelleSurveyTaken can be true while this returns none.
    if (!result) Engine::Log::Error("<color=red>The stored orvelle result cannot be read</color>");
    return result;
}

void OrvelleManager::SavePersonalizedResult(const std::vector<OrvelleReco>& recos) {
    // Stored before the event is raised, so a listener that calls PersonalizedResult reads the new
    // result. An empty list is stored too, and the survey then counts as taken.
    Engine::Preferences::Current().SetString(ORVELLE_KEY, Result{recos}.ToJson());
    if (_onPersonalizedResultSaved.HasListeners()) _onPersonalizedResultSaved.Invoke();
}

std::string OrvelleManager::GetUrl(const Answers& answerIndexes) {
    // Checked before any lookup, because the answers are used as array indexes below.
    for (int index : answerIndexes)
        if (index < 0 || index > 3) return {};
    std::string url = _baseUrl + "/api/wines/search-by-profil?answersstring=";
    // The first six answers each pick from their own row of answersId, the seventh from pricesId.
    // Answers 0,1,2,3,0,1,2 give "1-6-11-16-17-22" and the price "0_12".
    for (std::size_t k = 0; k < answersId.size(); ++k) {
        if (k > 0) url += '-';
        url += std::to_string(answersId[k][static_cast<std::size_t>(answerIndexes[k])]);
    }
    url += "&prix=";
    url += pricesId[static_cast<std::size_t>(answerIndexes[6])];
    return url + "&groups[]=zev&nbItemsByPage=12&tri=recommandation_decroissant";
}

bool OrvelleManager::Succeeded(const Engine::Net::WebRequest& request) {
    return !request.IsHttpError() && !request.IsNetworkError() && request.GetError().empty();
}

void OrvelleManager::GetToken(const std::string& url, std::function<void(const std::string&)> onSuccess,
                              FailureCallback onError) {
    ApiManager* api = ApiManager::Instance();
    if (!api) {
        Engine::Log::Error("<color=red>OrvelleManager: no ApiManager to log in</color>");
        // Counted as a failed request, so Fail also reports a lost connection; SendAnswers treats
        // the same lack as Answer, which only the caller hears of.
        if (onError) onError(Failure::Request);
        return;
    }
    const Static::AppSettings& settings = Static::AppData::Settings();
    api->Post(
        url, Credentials{settings.OrvelleUsername, settings.OrvellePassword}.ToJson(),
        [onSuccess = std::move(onSuccess), onError = std::move(onError)](Engine::Net::WebRequest& request) {
            if (!Succeeded(request)) {
                Engine::Log::Error("Orvelle login failed: " + request.GetError());
                if (onError) onError(Failure::Request);
                return;
            }
            const Orvelle::Entities::Token token = Orvelle::Entities::Token::Parse(request.GetText());
            // An empty token must not pass as success: an empty _token is how
            // GetPersonalizedResult knows that no login is held.
            if (token.token.empty()) {
                Engine::Log::Error("<color=red>Orvelle login answer has no token</color>");
                if (onError) onError(Failure::Answer);
                return;
            }
            // Token converts to a reference to its own string, which lives only as long as this
            // callback; a receiver that needs it later must copy it, as LogInAndSearch does.
            if (onSuccess) onSuccess(token);
        },
        LoginTimeLimit, false, ContentNegotiation::Json, ContentNegotiation::Json);
}

void OrvelleManager::SendAnswers(const std::string& token, const Answers& answers, RecosCallback onSuccess,
                                 FailureCallback onError) {
    ApiManager* api = ApiManager::Instance();
    const std::string url = GetUrl(answers);
    if (!api || url.empty()) {
        Engine::Log::Error("<color=red>OrvelleManager: the answers cannot be sent</color>");
        if (onError) onError(Failure::Answer);
        return;
    }
    api->Get(
        url,
        [onSuccess = std::move(onSuccess), onError = std::move(onError)](Engine::Net::WebRequest& request) {
            if (!Succeeded(request)) {
                Engine::Log::Error("Orvelle search failed: " + request.GetError());
                // Kept apart from other errors because Search can answer a refused token with a
                // new login.
                const bool refused = request.IsHttpError() && request.GetStatusCode() == Unauthorized;
                if (onError) onError(refused ? Failure::Refused : Failure::Request);
                return;
            }
            auto recos = Orvelle::OrvelleHelper::ParseResponse(request.GetText());
            // The request itself went through, so this is reported as Answer and not as a
            // connection problem.
            if (!recos) {
                if (onError) onError(Failure::Answer);
                return;
            }
            if (onSuccess) onSuccess(*recos);
        },
        false, ContentNegotiation::JsonLd, token);
}

void OrvelleManager::GetPersonalizedResult(const Answers& answerIndexes, RecosCallback onSuccess,
                                           ErrorCallback onError) {
    // Checked before the login, so that bad answers cost no request. The error goes straight to
    // the caller, past Fail, and no lost connection is reported.
    if (GetUrl(answerIndexes).empty()) {
        Engine::Log::Error("<color=red>Every question needs an answer from 0 to 3</color>");
        if (onError) onError();
        return;
    }
    // With a token held, the login is skipped and `true` lets Search log in again if that token is
    // refused.
    if (_token.empty())
        LogInAndSearch(answerIndexes, std::move(onSuccess), std::move(onError));
    else
        Search(answerIndexes, true, std::move(onSuccess), std::move(onError));
}

void OrvelleManager::LogInAndSearch(Answers answers, RecosCallback onSuccess, ErrorCallback onError) {
    // Both callbacks need onError, so it is copied into each and not moved; the answers are copied
    // because the reply may come after this call has returned.
    GetToken(
        _baseUrl + "/login_check",
        [answers, onSuccess, onError](const std::string& token) {
            // Must be set before Search, which sends whatever _token holds.
            _token = token;
            // `false` marks the token as fresh: if it is refused as well, Search gives up, which
            // keeps login and search from calling each other without end.
            Search(answers, false, onSuccess, onError);
        },
        [onError](Failure failure) { Fail(failure, onError); });
}

void OrvelleManager::Search(Answers answers, bool keptToken, RecosCallback onSuccess, ErrorCallback onError) {
    SendAnswers(
        _token, answers,
        [onSuccess](const std::vector<OrvelleReco>& recos) {
            if (auto* analytics = Managers::AnalyticsManager::Instance()) {
                std::vector<std::string> eans;
                for (const OrvelleReco& reco : recos) eans.push_back(reco.ean);
                analytics->OnOrvelleResponse(std::move(eans));
            }
            // Comes before onSuccess, so the caller can already read the stored result there.
            SavePersonalizedResult(recos);
            if (onSuccess) onSuccess(recos);
        },
        [answers, keptToken, onSuccess, onError](Failure failure) {
            // Dropped even when no retry follows, so that the next exchange starts with a login.
            if (failure == Failure::Refused) _token.clear();
            // A kept token that gets a 401 leads to a login and a second search with keptToken
            // false; a 401 there ends in Fail.
            if (failure == Failure::Refused && keptToken) {
                Engine::Log::Info("The orvelle token was refused: logging in again");
                LogInAndSearch(answers, onSuccess, onError);
                return;
            }
            Fail(failure, onError);
        });
}

// Request and Refused both notify the connection manager before the caller's onError runs.
void OrvelleManager::Fail(Failure failure, const ErrorCallback& onError) {
    // An answer that cannot be read is no lost connection: only the caller hears of it.
    if (failure != Failure::Answer)
        if (InternetConnectionManager* connection = InternetConnectionManager::Instance())
            connection->OnConnectionLost();
    if (onError) onError();
}

} // namespace Managers
