#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "engine/strings/DateTime.h"

#include <functional>
#include <string>
#include <vector>

namespace Managers {

// Posts one small event to the catalogue API for each thing the fair's organiser counts. Fire and forget:
// nothing is queued, retried or kept, and a failed post never holds up what the user did.
class AnalyticsManager : public Helpers::Singletons::SceneSingleton<AnalyticsManager> {
public:
    using CartUrlCallback = std::function<void(const std::string&)>;
    static constexpr double TimeLimit = 15;

    void OnAddFavorite(const std::string& ean);
    void OnRemoveFavorite(const std::string& ean);
    void OnAddToCart(const std::string& ean);
    void OnRemoveFromCart(const std::string& ean);
    void OnVideoPlaying(const std::string& ean);
    void OnPageScanned(const std::string& imageTargetName);
    void OnWineLabelReco(const std::string& ean);
    void OnCloseProductScreen(const Engine::Strings::DateTime& startDate,
                              const Engine::Strings::DateTime& endDate, const std::string& ean);
    // The EAN of each recommendation, in their order.
    void OnOrvelleResponse(std::vector<std::string> eans);

    // The shop hand-over: reads the shop's root address ("AppUrl"/"cart", field "androidurl"), appends the
    // escaped cart text, posts the event and then, whatever its fate, calls back with the address. No root
    // address: nothing is posted, `callback` is not called and `unreachable` is, so the user hears of it.
    Engine::Routine OnCartShopButtonClickRoutine(std::string json, CartUrlCallback callback,
                                                 std::function<void()> unreachable = {});
    void PostCartButtonAnalytics(const std::string& cartUrl, CartUrlCallback callback);

    // Logs a failed post and reports the lost connection.
    static void PostAnalyticsCallback(Engine::Net::WebRequest& request);

private:
    // Whether it went out.
    bool Post(const std::string& json, std::function<void(Engine::Net::WebRequest&)> onReply);
};

} // namespace Managers
