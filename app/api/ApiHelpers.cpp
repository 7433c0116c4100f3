/*
 * Puts together the addresses of the catalogue API by joining the base address, a path and the
 * query text. The base is read from AppData on each call, and as no slash is added here it must
 * end with one. Searches end with the fair's filter, while lookups by EAN go without it.
 */
#include "app/api/ApiHelpers.h"

#include "app/core/Static/AppData.h"
#include "engine/strings/UrlEscape.h"

namespace API {

namespace {
const std::string& Base() { return Static::AppData::ApiBaseUrl(); }
constexpr const char* Fair = "idVantor=ZEV21";
} // namespace

std::string ApiHelpers::RandomSearchWineUrl() { return Base() + "wines?random&itemsPerPage=200&" + Fair; }

std::string ApiHelpers::CustomSearchWineUrl(const std::string& searchData, const std::string& customQuery,
                                            int itemPerPage) {
    // QueryValue writes a space as "%20", which is what the catalogue expects between words.
    return Base() + "wines?customSearch=" + Engine::Strings::UrlEscape::QueryValue(searchData) + customQuery +
           "&itemsPerPage=" + std::to_string(itemPerPage) + "&" + Fair;
}

// `query` goes in as it is, without a leading "&", and must already be encoded. "color=red" with
// 50 items gives "wines?itemsPerPage=50&color=red&idVantor=ZEV21".
std::string ApiHelpers::QuerySearchWineUrl(const std::string& query, int itemPerPage) {
    return Base() + "wines?itemsPerPage=" + std::to_string(itemPerPage) + "&" + query + "&" + Fair;
}

// The EANs "1" and "2" give "wines?ean[]=1&ean[]=2"; an empty list gives plain "wines", with no
// EAN filter.
std::string ApiHelpers::ListOfWineByEanUrl(const std::vector<std::string>& eanList) {
    std::string url = "wines?";
    for (const std::string& ean : eanList) url += "ean[]=" + ean + "&";
    url.pop_back(); // the trailing "&", or the "?" of an empty list
    return Base() + url;
}

std::string ApiHelpers::SearchWineByEanUrl(const std::string& ean) { return Base() + "wines?ean[]=" + ean; }

std::string ApiHelpers::SearchWineByMultipleEanUrl(const std::string& ean) {
    return Base() + "wines?eanMultiple=" + ean;
}

std::string ApiHelpers::SearchWineByCartonEanUrl(const std::string& ean) {
    return Base() + "wines?eanCarton=" + ean;
}

std::string ApiHelpers::PostFavoritesUrl() { return Base() + "users"; }

std::string ApiHelpers::GetFavoritesUrl(const std::string& inputFieldValue) {
    return Base() + "users/" + Engine::Strings::UrlEscape::PathSegment(inputFieldValue);
}

std::string ApiHelpers::PostAnalyticsUrl() { return Base() + "analytics"; }

} // namespace API
