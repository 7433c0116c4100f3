/*
 * Pins the addresses that ApiHelpers builds on a made-up base. The fixture puts that base into the
 * shared application settings before each test and default settings back afterwards, so nothing
 * carries over to other tests. One test compares whole addresses, the other checks that user text
 * cannot break out of its place in them.
 */
#include "app/api/ApiHelpers.h"
#include "app/core/Static/AppData.h"

#include <gtest/gtest.h>

namespace {

using API::ApiHelpers;

struct ApiHelpersTest : ::testing::Test {
    void SetUp() override {
        Static::AppSettings settings;
        // The base ends in a slash because the expected paths follow it directly, as in "api/" and
        // then "users".
        settings.ApiBaseUrl = "https://api.example.test/api/";
        Static::AppData::SetSettings(settings);
    }
    void TearDown() override { Static::AppData::SetSettings({}); }
};

TEST_F(ApiHelpersTest, EveryAddress) {
    const std::string base = "https://api.example.test/api/";
    // Whole addresses are compared, so parameter order counts too. Several codes repeat ean[], and
    // an empty list gives plain "wines" without a question mark.
    const std::pair<std::string, std::string> cases[] = {
        {ApiHelpers::RandomSearchWineUrl(), "wines?random&itemsPerPage=200&idVantor=ZEV21"},
        {ApiHelpers::CustomSearchWineUrl("cotes rhone"),
         "wines?customSearch=cotes%20rhone&itemsPerPage=800&idVantor=ZEV21"},
        {ApiHelpers::CustomSearchWineUrl("bordeaux", "&color=rouge", 25),
         "wines?customSearch=bordeaux&color=rouge&itemsPerPage=25&idVantor=ZEV21"},
        {ApiHelpers::QuerySearchWineUrl("region=Alsace", 12),
         "wines?itemsPerPage=12&region=Alsace&idVantor=ZEV21"},
        {ApiHelpers::ListOfWineByEanUrl({"3760001234567"}), "wines?ean[]=3760001234567"},
        {ApiHelpers::ListOfWineByEanUrl({"1", "2", "3"}), "wines?ean[]=1&ean[]=2&ean[]=3"},
        {ApiHelpers::ListOfWineByEanUrl({}), "wines"},
        {ApiHelpers::SearchWineByEanUrl("3760001234567"), "wines?ean[]=3760001234567"},
        {ApiHelpers::SearchWineByMultipleEanUrl("42"), "wines?eanMultiple=42"},
        {ApiHelpers::SearchWineByCartonEanUrl("42"), "wines?eanCarton=42"},
        {ApiHelpers::PostFavoritesUrl(), "users"},
        {ApiHelpers::GetFavoritesUrl("AB12CD"), "users/AB12CD"},
        {ApiHelpers::PostAnalyticsUrl(), "analytics"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, base + expected);
}

TEST_F(ApiHelpersTest, UserTextCannotAddParametersOrPaths) {
    // Left unescaped, the ampersand would start a new parameter and the hash would cut off the
    // rest of the address as a fragment.
    const std::string search = ApiHelpers::CustomSearchWineUrl("vin&random=1#x");
    EXPECT_EQ(search.find("&random"), std::string::npos);
    EXPECT_EQ(search.find('#'), std::string::npos);
    EXPECT_NE(search.find("&itemsPerPage=800&idVantor=ZEV21"), std::string::npos);

    const std::string code = ApiHelpers::GetFavoritesUrl("../wines?random");
    // The search starts after the 6 characters of "users/", so the slashes of the base do not
    // count and a later one would mean an added path segment.
    EXPECT_EQ(code.find('/', code.find("users/") + 6), std::string::npos);
    EXPECT_EQ(code.find('?'), std::string::npos);
}

} // namespace
