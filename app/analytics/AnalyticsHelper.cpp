/*
 * Builds the JSON text of each analytics event. A Build method wraps its own info struct, with a
 * fixed type name, in an AnalyticsObject together with the device id, and ToJson writes the two
 * out. The device id is the only state involved: it lives in the preferences and is read again for
 * each event, so nothing has to be set up before a call. AnalyticsManager posts the resulting
 * text.
 */
#include "app/analytics/AnalyticsHelper.h"

#include "app/analytics/Models/AddToListInfo.h"
#include "app/analytics/Models/CartButtonInfo.h"
#include "app/analytics/Models/OrvelleInfo.h"
#include "app/analytics/Models/ProductScreenSessionInfo.h"
#include "app/analytics/Models/ScanSessionInfo.h"
#include "app/analytics/Models/VideoInfo.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/strings/Culture.h"

namespace Analytics {

using namespace Models;

// An empty string counts as no id yet. When saving fails the new id is still returned, so the
// event in hand goes out with one.
std::string AnalyticsHelper::GetDeviceID() {
    auto& preferences = Engine::Preferences::Current();
    std::string id = preferences.GetString(DeviceIdPrefsKey);
    if (!id.empty()) return id;
    id = Engine::Guid::NewText();
    if (!preferences.SetString(DeviceIdPrefsKey, id))
        Engine::Log::Warning("The device id cannot be kept: the next run will make another one");
    return id;
}

std::string AnalyticsHelper::BuildAddToFavInfoJson(std::string_view ean, bool add) {
    // For ean "123" and add true the data part reads {"type":"AddToFav","ean":"123","add":true}.
    return AnalyticsObjectAddList{GetDeviceID(), {"AddToFav", std::string(ean), add}}.ToJson();
}

std::string AnalyticsHelper::BuildAddToCartInfoJson(std::string_view ean, bool add) {
    return AnalyticsObjectAddList{GetDeviceID(), {"AddToCart", std::string(ean), add}}.ToJson();
}

std::string AnalyticsHelper::BuildPlayVideoInfoJson(std::string_view ean) {
    return AnalyticsObjectVideo{GetDeviceID(), {"Video", std::string(ean)}}.ToJson();
}

std::string AnalyticsHelper::BuildScanSessionJson(std::string_view imageTargetName) {
    return AnalyticsObjectScan{GetDeviceID(), {"ScanSession", std::string(imageTargetName)}}.ToJson();
}

std::string AnalyticsHelper::BuildProductScreenSessionInfo(const Engine::Strings::DateTime& startDate,
                                                           const Engine::Strings::DateTime& endDate,
                                                           std::string_view ean) {
    const auto& culture = Engine::Strings::Culture::Current();
    // The inner braces fill ProductScreenSessionInfo by position: type, start, end, ean. All four
    // are strings, so a swapped pair would still compile.
    return AnalyticsObjectProductScreen{GetDeviceID(),
                                        {"ScreenSession", culture.FormatDateTime(startDate),
                                         culture.FormatDateTime(endDate), std::string(ean)}}
        .ToJson();
}

std::string AnalyticsHelper::BuildOrvelleInfoJson(std::vector<std::string> eans) {
    return AnalyticsObjectOrvelle{GetDeviceID(), {"Orvelle", std::move(eans)}}.ToJson();
}

std::string AnalyticsHelper::BuildCartButtonJson(std::string_view url) {
    return AnalyticsObjectCartButton{GetDeviceID(), {"CartButton", std::string(url)}}.ToJson();
}

} // namespace Analytics
