// The usage events of a run of the app, as the backend's report counts them.
#include "engine/json/JsonDocument.h"
#include "tests/support/app/AppDrive.h"
#include "tests/support/app/LocalBackend.h"
#include "tests/support/engine/ChildProcess.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Plays a scripted run against a private backend, then has the backend's own report command count
// what arrived. The starting preferences skip the first-run screens, so the script reaches Home
// directly. A wine sheet, a favourite, a cart addition and the handover to the shop should each
// leave one event.
TEST(AnalyticsTourTest, TheReportCountsEachKindOfEventTheRunSent) {
    Testing::LocalBackend backend;
    ASSERT_GT(backend.Port(), 0) << "the backend did not start";
    Testing::AppDrive app(backend);
    const Testing::AppDrive::Run run = app.PlaySteps({
        "set-pref CguAccepted_2021 1",
        "set-pref LegalAge21 42",
        "set-pref FirstTime21 1",
        "wait-for Home",
        "wait-for Faire le quiz",
        "wait 1",
        // A sheet opened then closed: one screen session.
        "open-wine 3395711074431",
        "wait-for Côtes-du-Rhône Domaine Roussillac 2015 20",
        "wait 0.5",
        "back",
        "wait 0.5",
        // The home strip's first wine in the favourites and in the cart.
        "tap 140 386",
        "wait-for Bouteille ajoutée à vos favoris",
        "tap 133 640",
        "wait-for Bouteille ajoutée à votre panier",
        // The cart handed over to the shop.
        "tap Compte",
        "wait-for Account",
        "tap Mon panier",
        "wait-for Accéder à mon panier",
        "tap Accéder à mon panier",
        "wait 4",
    });
    // A step that failed would leave events out, so the counts are worth reading only after a
    // clean run.
    ASSERT_EQ(run.status, 0) << run.output;

    // The report is a separate process that reads the data folder while the backend is still
    // alive.
    Testing::ChildProcess report({std::string(ZEV21_BINARY_DIR) + "/backend/zev21-backend", "report",
                                  "--data", backend.DataFolder().string(), "--json"},
                                 {false, {}});
    ASSERT_EQ(report.Wait(std::chrono::seconds(30)), 0) << report.Output();
    const auto json = Engine::Json::JsonDocument::Parse(report.Output());
    ASSERT_TRUE(json.Ok()) << report.Output();
    std::map<std::string, std::int64_t> perKind;
    for (const auto& member : json["perKind"].Members())
        perKind[std::string(member.key)] = member.value.GetInt();
    // The whole map is compared: kinds the run never touched must be listed with 0, and an
    // unexpected kind fails as well.
    EXPECT_EQ(perKind, (std::map<std::string, std::int64_t>{{"AddToCart", 1},
                                                            {"AddToFav", 1},
                                                            {"CartButton", 1},
                                                            {"Orvelle", 0},
                                                            {"ScanSession", 0},
                                                            {"ScreenSession", 1},
                                                            {"Video", 0}}))
        << report.Output();
}

} // namespace
