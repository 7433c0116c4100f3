#pragma once
#include "app/core/Vantor/Core/Singleton.h"
#include "app/reco/Orvelle/Entities/OrvelleReco.h"
#include "engine/core/Event.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Net {
class WebRequest;
}

namespace Managers {

// The client of the recommendation service: learns its address from the document store, logs in with the
// app's service account, sends the quiz answers, reads the recommended wines and keeps the last result in
// the preferences store for the home page. The token is kept for the run; a search it no longer opens
// logs in again, once.
class OrvelleManager : public Vantor::Core::Singleton<OrvelleManager> {
public:
    using OrvelleReco = Orvelle::Entities::OrvelleReco;
    using Answers = std::array<int, 7>;
    using RecosCallback = std::function<void(const std::vector<OrvelleReco>&)>;
    using ErrorCallback = std::function<void()>;

    static constexpr const char* ORVELLE_KEY = "orvelle";
    // The service's identifiers of the four answers of each of the six taste questions.
    static constexpr std::array<std::array<int, 4>, 6> answersId{{
        {1, 2, 3, 4},
        {5, 6, 7, 8},
        {9, 10, 11, 12},
        {13, 14, 15, 16},
        {17, 18, 19, 20},
        {21, 22, 23, 24},
    }};
    // The price bands of the price question (the last answer slot), by answer.
    static constexpr std::array<const char*, 4> pricesId{"0_8", "0_15", "0_12", "0_999"};

    // The service account, sent as the login's JSON body.
    struct Credentials {
        std::string username;
        std::string password;
        std::string ToJson() const;
    };

    // The stored result: the recommended wines in the service's order.
    struct Result {
        std::vector<OrvelleReco> recos;

        std::vector<std::string> Eans() const;
        // The rating of the first reco of that EAN; none for a wine that is not recommended.
        std::optional<int> FindRatingByEan(std::string_view ean) const;
        std::string ToJson() const;
        // None for a text that is not such a record.
        static std::optional<Result> FromJson(std::string_view json);
    };

    // How an exchange step failed: the transport or the service refused (the connection check is told), the
    // search refused the token, or the answer could not be read.
    enum class Failure { Request, Refused, Answer };
    using FailureCallback = std::function<void(Failure)>;

    // Whether a quiz result is stored.
    static bool IsOrvelleSurveyTaken();
    // The stored result, read again on every call; none before the first quiz.
    static std::optional<Result> PersonalizedResult() { return LoadPersonalizedResult(); }
    static std::optional<Result> LoadPersonalizedResult();

    // The whole exchange: log in (unless a token is kept), search, store, then `onSuccess`. A failed request
    // reports a lost connection; every failure ends in `onError` and stores nothing.
    static void GetPersonalizedResult(const Answers& answerIndexes, RecosCallback onSuccess,
                                      ErrorCallback onError);
    static void GetToken(const std::string& url, std::function<void(const std::string&)> onSuccess,
                         FailureCallback onError);
    static void SendAnswers(const std::string& token, const Answers& answers, RecosCallback onSuccess,
                            FailureCallback onError);
    // The search address; empty when an answer is outside 0..3.
    static std::string GetUrl(const Answers& answerIndexes);
    static void SavePersonalizedResult(const std::vector<OrvelleReco>& recos);

    // Raised after a result is stored.
    static Engine::Event<>& OnPersonalizedResultSaved() { return _onPersonalizedResultSaved; }
    static const std::string& BaseUrl() { return _baseUrl; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Routine ReadBaseUrl();
    static void Search(Answers answers, bool keptToken, RecosCallback onSuccess, ErrorCallback onError);
    static void LogInAndSearch(Answers answers, RecosCallback onSuccess, ErrorCallback onError);
    static void Fail(Failure failure, const ErrorCallback& onError);
    // Neither an HTTP error, a network error nor any error text.
    static bool Succeeded(const Engine::Net::WebRequest& request);

    static inline std::string _baseUrl;
    static inline std::string _token;
    static inline Engine::Event<> _onPersonalizedResultSaved;
};

} // namespace Managers
