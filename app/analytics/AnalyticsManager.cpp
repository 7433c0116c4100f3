/*
 * Turns user actions into analytics posts. Each On... method has AnalyticsHelper build the body
 * and gives it to Post, which sends it through ApiManager with PostAnalyticsCallback to handle the
 * reply. The cart button takes a longer path: a routine first reads the shop address from the
 * document store, then PostCartButtonAnalytics posts the event and passes the address on to the
 * caller. The manager keeps no state of its own between events.
 */
#include "app/analytics/AnalyticsManager.h"

#include "app/analytics/AnalyticsHelper.h"
#include "app/api/ApiHelpers.h"
#include "app/api/Managers/ApiManager.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Static/AppData.h"
#include "engine/core/Log.h"
#include "engine/strings/Ascii.h"
#include "engine/strings/UrlEscape.h"
#include "sdk/cloud/DocumentStore.h"

namespace Managers {

using Analytics::AnalyticsHelper;

void AnalyticsManager::OnAddFavorite(const std::string& ean) {
    Post(AnalyticsHelper::BuildAddToFavInfoJson(ean, true), PostAnalyticsCallback);
}

void AnalyticsManager::OnRemoveFavorite(const std::string& ean) {
    // Removal is the same event as adding, with the flag false; the type stays "AddToFav".
    Post(AnalyticsHelper::BuildAddToFavInfoJson(ean, false), PostAnalyticsCallback);
}

void AnalyticsManager::OnAddToCart(const std::string& ean) {
    Post(AnalyticsHelper::BuildAddToCartInfoJson(ean, true), PostAnalyticsCallback);
}

void AnalyticsManager::OnRemoveFromCart(const std::string& ean) {
    Post(AnalyticsHelper::BuildAddToCartInfoJson(ean, false), PostAnalyticsCallback);
}

void AnalyticsManager::OnVideoPlaying(const std::string& ean) {
    Post(AnalyticsHelper::BuildPlayVideoInfoJson(ean), PostAnalyticsCallback);
}

void AnalyticsManager::OnPageScanned(const std::string& imageTargetName) {
    Post(AnalyticsHelper::BuildScanSessionJson(imageTargetName), PostAnalyticsCallback);
}

// A recognised label is sent as a "ScanSession" event too, with the EAN in the imageTargetName
// field.
void AnalyticsManager::OnWineLabelReco(const std::string& ean) {
    Post(AnalyticsHelper::BuildScanSessionJson(ean), PostAnalyticsCallback);
}

void AnalyticsManager::OnCloseProductScreen(const Engine::Strings::DateTime& startDate,
                                            const Engine::Strings::DateTime& endDate,
                                            const std::string& ean) {
    Post(AnalyticsHelper::BuildProductScreenSessionInfo(startDate, endDate, ean), PostAnalyticsCallback);
}

void AnalyticsManager::OnOrvelleResponse(std::vector<std::string> eans) {
    Post(AnalyticsHelper::BuildOrvelleInfoJson(std::move(eans)), PostAnalyticsCallback);
}

// The parameters are taken by value because the routine suspends at co_await: a reference to the
// caller's string or callback could be dangling by the time it resumes.
Engine::Routine AnalyticsManager::OnCartShopButtonClickRoutine(std::string json, CartUrlCallback callback,
                                                               std::function<void()> unreachable) {
    const Sdk::Cloud::DocumentStore store(Static::AppData::Settings().DocumentStoreUrl);
    const auto reply = co_await store.Document("AppUrl", "cart").Get();
    if (!reply.IsCompletedSuccessfully()) {
        Engine::Log::Error(reply.Error().empty()
                               ? std::string("The shop address cannot be read (no error given)")
                               : reply.Error());
        co_return;
    }
    const std::string root = reply.Result().Get("androidurl").AsString();
    // Without this check the address handed over would consist of the escaped cart text alone.
    if (root.empty()) {
        Engine::Log::Warning("No shop address in AppUrl/cart: the cart is not handed over");
        if (unreachable) unreachable();
        co_return;
    }
    // Nothing is put between the two parts, so the stored root must already end where the cart
    // text can follow.
    PostCartButtonAnalytics(root + Engine::Strings::UrlEscape::Form(json), std::move(callback));
}

// The callback runs on one of two paths, never both: from the reply handler when the event was
// handed to the API client, or directly when Post returned false. The lambda copies the address
// and the callback because the reply comes after this method has returned, and because the
// callback is still needed below.
void AnalyticsManager::PostCartButtonAnalytics(const std::string& cartUrl, CartUrlCallback callback) {
    const bool sent = Post(AnalyticsHelper::BuildCartButtonJson(cartUrl),
                           [cartUrl, callback](Engine::Net::WebRequest& request) {
                               PostAnalyticsCallback(request);
                               if (callback) callback(cartUrl);
                           });
    // The user still goes to the shop when the event cannot even be sent.
    if (!sent && callback) callback(cartUrl);
}

void AnalyticsManager::PostAnalyticsCallback(Engine::Net::WebRequest& request) {
    if (!request.IsNetworkError() && !request.IsHttpError()) return;
    // The request's own error text is preferred. When it is empty the status code is logged
    // instead, such as "An analytics event was refused: HTTP 500".
    Engine::Log::Error(request.GetError().empty()
                           ? "An analytics event was refused: HTTP " + std::to_string(request.GetStatusCode())
                           : request.GetError());
    if (InternetConnectionManager* connection = InternetConnectionManager::Instance())
        connection->OnConnectionLost();
}

// True means only that the event was handed to the API client; success or failure shows later, in
// `onReply`. On false `onReply` is never called, so a caller that depends on it must act on the
// result.
bool AnalyticsManager::Post(const std::string& json, std::function<void(Engine::Net::WebRequest&)> onReply) {
    ApiManager* api = ApiManager::Instance();
    if (!api) {
        Engine::Log::Warning("Analytics event not sent: no API client");
        return false;
    }
    // ApiManager drops a request with an empty URL without calling back, but this one ends in
    // "analytics" and so is never empty.
    api->Post(API::ApiHelpers::PostAnalyticsUrl(), Engine::Strings::Ascii::FromUtf8(json), std::move(onReply),
              TimeLimit);
    return true;
}

} // namespace Managers
