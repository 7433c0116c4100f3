/*
 * Builds analytics reports from a fixed set of stored rows and checks the figures, the printed
 * table and the JSON. FairDay supplies 18 rows, each a storage time and a body, and the expected
 * numbers are worked out by hand from them, so adding or changing a row means updating several
 * expectations. The last test goes through the admin command and a folder that does not exist.
 */
#include <gtest/gtest.h>

#include "backend/admin/AdminCommands.h"
#include "backend/admin/AnalyticsReport.h"
#include "engine/json/JsonDocument.h"

#include <filesystem>

using Backend::AnalyticsReport;
using Engine::Json::JsonDocument;

namespace {

// Wraps the data in the envelope of a device's event. The text is pasted as it is, so it must
// already be valid JSON.
std::string Event(const std::string& data) {
    return R"({"deviceId":"9b2f0c1e-4d5a-4b6c-8d7e-0f1a2b3c4d5e","data":)" + data + "}";
}

std::vector<Backend::AnalyticsStore::Stored> FairDay() {
    const char* day1 = "2026-12-23T10:00:00Z";
    const char* day2 = "2026-12-24T09:00:00Z";
    return {
        {day1, Event(R"({"type":"AddToFav","ean":"A","add":true})")},
        {day1, Event(R"({"type":"AddToFav","ean":"A","add":true})")},
        {day1, Event(R"({"type":"AddToFav","ean":"B","add":true})")},
        {day1, Event(R"({"type":"AddToFav","ean":"B","add":false})")},
        {day1, Event(R"({"type":"AddToCart","ean":"C","add":true})")},
        {day1, Event(R"({"type":"ScanSession","imageTargetName":"national-p03"})")},
        {day2, Event(R"({"type":"ScanSession","imageTargetName":"national-p03"})")},
        {day2, Event(R"({"type":"ScanSession","imageTargetName":"3760000000017"})")},
        {day2,
         Event(
             R"({"type":"ScreenSession","startDate":"24/12/2026 09:00:00","endDate":"24/12/2026 09:00:30","ean":"A"})")},
        {day2,
         Event(
             R"({"type":"ScreenSession","startDate":"24/12/2026 23:59:50","endDate":"25/12/2026 00:00:40","ean":"A"})")},
        {day2,
         Event(
             R"({"type":"ScreenSession","startDate":"24/12/2026 10:00:00","endDate":"24/12/2026 10:02:00","ean":"B"})")},
        // A session whose end comes before its start, or whose dates do not read, has no length.
        {day2,
         Event(
             R"({"type":"ScreenSession","startDate":"24/12/2026 10:00:00","endDate":"24/12/2026 09:00:00","ean":"B"})")},
        {day2,
         Event(R"({"type":"ScreenSession","startDate":"hier","endDate":"24/12/2026 09:00:00","ean":"B"})")},
        {day2, Event(R"({"type":"Orvelle","eans":["D","A"]})")},
        {day2, Event(R"({"type":"Orvelle","eans":["D"]})")},
        {day2, Event(R"({"type":"Video","ean":"A"})")},
        {day2, Event(R"({"type":"CartButton","cartUrl":"https://shop.test/?c=%7b%7d"})")},
        {day2, "stored by hand, not an event"},
    };
}

TEST(AnalyticsReport, CountsRanksAndTimesTheEvents) {
    const auto report = AnalyticsReport::From(FairDay());
    // The 18th row is not JSON. It counts as unreadable and is left out of the kinds and the days,
    // whose totals both come to 17.
    EXPECT_EQ(report.events, 17);
    EXPECT_EQ(report.unreadable, 1);
    // All five sheet sessions count here, including the two without a usable length.
    EXPECT_EQ(report.perKind, (std::map<std::string, std::int64_t>{{"AddToCart", 1},
                                                                   {"AddToFav", 4},
                                                                   {"CartButton", 1},
                                                                   {"Orvelle", 2},
                                                                   {"ScanSession", 3},
                                                                   {"ScreenSession", 5},
                                                                   {"Video", 1}}));
    // The day is that of the storage time. The session that ends after midnight still belongs to
    // 2026-12-24.
    EXPECT_EQ(report.perDay, (std::map<std::string, std::int64_t>{{"2026-12-23", 6}, {"2026-12-24", 11}}));
    using R = AnalyticsReport::Ranked;
    EXPECT_EQ(report.topScanned, (std::vector<R>{{"national-p03", 2}, {"3760000000017", 1}}));
    // B was added once and then removed. The removal neither adds to nor subtracts from the count,
    // so B stays at 1.
    EXPECT_EQ(report.topFavourited, (std::vector<R>{{"A", 2}, {"B", 1}})) << "removals are not favourites";
    EXPECT_EQ(report.topCarted, (std::vector<R>{{"C", 1}}));
    // Each ean in each list counts once: D is in both lists, A in one.
    EXPECT_EQ(report.topRecommended, (std::vector<R>{{"D", 2}, {"A", 1}}));
    // 30 s, 50 s across midnight, 120 s.
    ASSERT_TRUE(report.medianSheetSeconds);
    // The two sessions without a length must be left out, not taken as zero: 0, 0, 30, 50, 120
    // would give a median of 30. The mean of the three valid ones would be about 66.7.
    EXPECT_DOUBLE_EQ(*report.medianSheetSeconds, 50);
}

TEST(AnalyticsReport, PrintsATableAndJson) {
    const auto report = AnalyticsReport::From(FairDay());
    const std::string table = report.Table();
    for (const char* line :
         {"Analytics: 17 event(s), 1 unreadable", "national-p03", "Median time on a wine sheet: 50.0 s"})
        EXPECT_NE(table.find(line), std::string::npos) << line << "\n" << table;
    const auto json = JsonDocument::Parse(report.Json());
    ASSERT_TRUE(json.Ok());
    EXPECT_EQ(json["perKind"]["ScreenSession"].GetInt(), 5);
    EXPECT_EQ(json["topFavourited"][0]["ean"].GetString(), "A");
    EXPECT_EQ(json["medianSheetSeconds"].GetDouble(), 50);

    const auto empty = JsonDocument::Parse(AnalyticsReport::From({}).Json());
    // The fallback of -1 tells a missing kind from one listed with a count of 0.
    EXPECT_EQ(empty["perKind"]["AddToFav"].GetInt(-1), 0) << "every kind listed, even unseen";
    // With no session there is no median, and null keeps that apart from a median of zero seconds.
    EXPECT_TRUE(empty["medianSheetSeconds"].IsNull());
    EXPECT_NE(AnalyticsReport::From({}).Table().find("(no session)"), std::string::npos);
}

TEST(AnalyticsReport, AFolderWithoutDataIsAnErrorAndStaysEmpty) {
    const auto folder = std::filesystem::temp_directory_path() / "zev21-report-missing";
    // Removes what an earlier run may have left, or the last check could fail for the wrong
    // reason.
    std::filesystem::remove_all(folder);
    auto report = Backend::AdminCommands::Report(folder.string(), true);
    EXPECT_FALSE(report);
    // Asking for a report must not create the folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

} // namespace
