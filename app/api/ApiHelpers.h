#pragma once
#include <string>
#include <vector>

namespace API {

// Full addresses of the catalogue API calls, from the ApiBaseUrl setting. Wine queries are scoped to the
// fair's catalogue with "idVantor=ZEV21".
class ApiHelpers {
public:
    static std::string RandomSearchWineUrl();
    // The free text goes in as one query value: each space as "%20", and whatever could add a parameter
    // ("&", "=", "#"...) percent-encoded. `customQuery`, when set, is appended as it is and starts with "&".
    static std::string CustomSearchWineUrl(const std::string& searchData, const std::string& customQuery = "",
                                           int itemPerPage = 800);
    static std::string QuerySearchWineUrl(const std::string& query, int itemPerPage = 800);
    static std::string ListOfWineByEanUrl(const std::vector<std::string>& eanList);
    static std::string SearchWineByEanUrl(const std::string& ean);
    static std::string SearchWineByMultipleEanUrl(const std::string& ean);
    static std::string SearchWineByCartonEanUrl(const std::string& ean);
    static std::string PostFavoritesUrl();
    // The typed code goes in as one path segment, so it cannot reach another path or add a query.
    static std::string GetFavoritesUrl(const std::string& inputFieldValue);
    static std::string PostAnalyticsUrl();
};

} // namespace API
