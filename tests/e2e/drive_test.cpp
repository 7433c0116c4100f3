// The driver on the real app: what a failing, malformed or impossible step says, the app's own start-up
// errors, the no-connection screen and its retry, and a long script's pace.
#include "tests/support/app/AppDrive.h"
#include "tests/support/app/LocalBackend.h"
#include "tests/support/engine/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Testing::AppDrive;

// One backend serves the whole suite, which saves a start per test. SetUp checks its port before
// each test, because a fatal failure there keeps the test body from running. The pointer is reset
// after the last test, so the backend stops then and not at program exit.
struct DriveTest : ::testing::Test {
    static inline std::unique_ptr<Testing::LocalBackend> backend;
    static void SetUpTestSuite() { backend = std::make_unique<Testing::LocalBackend>(); }
    static void TearDownTestSuite() { backend.reset(); }
    void SetUp() override { ASSERT_GT(backend->Port(), 0) << "the backend did not start"; }
};

// A script and what it must produce. Status 1 stands for a step that failed while running, 2 for a
// script with a step that is unknown, malformed or names no existing screen. Every text in says
// must appear in the output.
struct BadStep {
    const char* what;
    std::vector<std::string> steps;
    int status;
    std::vector<std::string> says;
};

TEST_F(DriveTest, AStepThatCannotBeDoneStopsTheRunAndSaysWhy) {
    const std::vector<BadStep> cases = {
        {"a text not on screen",
         {"wait-for CGUScreen 20", "expect-text Pas à l'écran"},
         1,
         {"line 2: expect-text Pas à l'écran: no visible text \"Pas à l'écran\"", "screens shown: ",
          "\"CGUScreen\"", "texts shown: ", "\"Valider\"", "\"J’accepte les conditions d’utilisation\""}},
        {"a target that stays under the page in front",
         {"wait-for CGUScreen 20", "tap Commencer"},
         1,
         {"line 2: tap Commencer: not done after 1 s: \"OnBoarding/Container/Start/",
          "is covered by \"CGUScreen/"}},
        {"a target on no page shown",
         {"tap Mes favoris"},
         1,
         {"line 1: tap Mes favoris: \"Mes favoris\" is not visible (hidden: \"Favorites/Container/Title\""}},
        {"a point outside the window",
         {"tap 460 10"},
         1,
         {"line 1: tap 460 10: 460 10 is outside the window (450 x 800)"}},
        {"typing with no field focused",
         {"type 1984"},
         1,
         {"line 1: type 1984: no input field has the focus"}},
        {"a wait that never ends",
         {"wait-for Jamais 0.5"},
         1,
         {"line 1: wait-for Jamais 0.5: not done after 0.5 s"}},
        {"an unknown step",
         {"# a comment", "wait-for CGUScreen 20", "fly away"},
         2,
         {":3: \"fly away\": unknown step \"fly\""}},
        {"a malformed step", {"erase many"}, 2, {":1: \"erase many\": it takes a number of characters"}},
        {"a screen key no screen has",
         {"wait 0", "expect-screen Nowhere"},
         2,
         {":2: expect-screen Nowhere: no screen has the key \"Nowhere\""}},
    };
    for (const BadStep& c : cases) {
        SCOPED_TRACE(c.what);
        // A new driver for each case, so that none starts from what the previous run left.
        AppDrive app(*backend);
        const AppDrive::Run run = app.PlaySteps(c.steps, {"--step-time-limit", "1"});
        EXPECT_EQ(run.status, c.status) << run.output;
        for (const std::string& text : c.says)
            EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    }
}

// Play takes a script file as it is, so it can be given a path that does not exist.
TEST_F(DriveTest, AScriptThatCannotBeReadIsRefusedBeforeTheAppStarts) {
    AppDrive app(*backend);
    const AppDrive::Run run = app.Play(app.DataFolder() / "missing.tour");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("cannot read the script"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Get version"), std::string::npos) << "the app did not start";
}

TEST_F(DriveTest, BrokenSettingsOrAnUnusableDataFolderStopTheAppWithStatusTwo) {
    AppDrive app(*backend);
    // Placed beside the data folder, not in it, so the app does not find these files among its own
    // data.
    const std::filesystem::path broken = app.DataFolder().parent_path() / "broken.json";
    std::ofstream(broken) << "{ \"ApiBaseUrl\": ";
    // A plain file used as a parent folder: "a-file/data" cannot be created, whatever the
    // permissions.
    const std::filesystem::path file = app.DataFolder().parent_path() / "a-file";
    std::ofstream(file) << "not a folder";
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    for (const Case& c : std::vector<Case>{
             {{"--config", (app.DataFolder().parent_path() / "none.json").string()},
              "Settings file not found"},
             {{"--config", broken.string()}, "is not a JSON object"},
             {{"--data-dir", (file / "data").string()}, "cannot be used"},
         }) {
        SCOPED_TRACE(c.says);
        // The last --config or --data-dir given wins over the fixture's.
        const AppDrive::Run run = app.PlaySteps({"quit"}, c.arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

TEST_F(DriveTest, TheNoConnectionScreenRetriesUntilTheBackendIsBack) {
    // A backend of its own, since this test stops it; stopping the shared one would break the
    // other tests.
    Testing::LocalBackend down;
    ASSERT_GT(down.Port(), 0);
    AppDrive app(down);
    // Stopped before the app is launched, so that its first requests already find no server.
    down.Stop();
    const std::filesystem::path script = app.DataFolder().parent_path() / "offline.tour";
    // The first retry happens with the backend still down and must leave the screen in place. The
    // 3 s wait after the second screenshot is the time the test has to start the backend before
    // the next retry.
    std::ofstream(script) << "wait-for NoConnection\n"
                             "screenshot no-connection.png\n"
                             "tap Réessayer\n"
                             "wait 1\n"
                             "expect-screen NoConnection\n"
                             "screenshot still-offline.png\n"
                             "# The test brings the backend back meanwhile.\n"
                             "wait 3\n"
                             "tap Réessayer\n"
                             "wait-for CGUScreen\n"
                             "expect-no-text Réessayer\n";
    // Launched directly and not through the driver's Play, because the test has to act while the
    // app is still running.
    Testing::ChildProcess run({std::string(ZEV21_BINARY_DIR) + "/app/zev21", "--headless", "--drive",
                               script.string(), "--shots", app.Shots().string(), "--data-dir",
                               app.DataFolder().string(), "--config", app.ConfigFile().string()},
                              {true, {}});
    // The second screenshot's name in the output tells that the failed retry is over; starting the
    // backend earlier could let that retry succeed.
    ASSERT_TRUE(run.WaitForOutput("still-offline.png", std::chrono::seconds(30))) << run.Output();
    // The app keeps the settings it was launched with, so the backend has to come back at the same
    // address.
    ASSERT_TRUE(down.Start());
    // Status 0 means the whole script passed, including the last steps that need the backend.
    EXPECT_EQ(run.Wait(std::chrono::seconds(60)), 0) << run.Output();
}

TEST_F(DriveTest, TwoHundredStepsTakeLessThanThirtySeconds) {
    // Fourteen steps take a new user through the terms, the age form and the welcome page to Home.
    std::vector<std::string> steps = {"wait-for CGUScreen",
                                      "tap J’accepte les conditions d’utilisation",
                                      "tap Valider",
                                      "wait-for Neutral Age Screen",
                                      "tap JJ",
                                      "type 1",
                                      "tap MM",
                                      "type 2",
                                      "tap AAAA",
                                      "type 1990",
                                      "tap Entrer",
                                      "wait-for OnBoarding",
                                      "tap Commencer",
                                      "wait-for Home"};
    // Each pair holds the tab's label to tap and the key of the screen it opens.
    const char* tabs[][2] = {
        {"Recherche", "Search"}, {"Favoris", "Favorites"}, {"Compte", "Account"}, {"Accueil", "Home"}};
    // Even i taps a tab and odd i waits for its screen, while i / 2 % 4 walks through the four
    // tabs: 0 taps Recherche, 1 waits for Search, 2 taps Favoris, and 8 is back at Recherche. The
    // loop adds 185 steps to the first 14 and leaves room for the final check.
    for (std::size_t i = 0; steps.size() < 199; ++i)
        steps.push_back((i % 2 ? "wait-for " : "tap ") + std::string(tabs[i / 2 % 4][i % 2]));
    steps.push_back("expect-text ZEV21");
    ASSERT_EQ(steps.size(), 200u);
    AppDrive app(*backend);
    const AppDrive::Run run = app.PlaySteps(steps);
    // The time counts only if the run passed; a script stopped at an early step would also be
    // quick.
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_LT(run.seconds, 30.0);
    std::cout << "200 steps in " << run.seconds << " s\n";
}

} // namespace
