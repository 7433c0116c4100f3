/*
 * Checks how the app reacts to the version record of a document store, using a real local backend
 * and a recording link opener. A test first publishes or deletes the record, or stops the backend;
 * Start then builds the scene and steps it until the manager has an answer or has logged a
 * failure. After that the tests read the resulting screen, its buttons and the log. The order
 * matters, because the record is requested as soon as the scene runs.
 */
#include "app/core/Static/AppData.h"
#include "app/core/VersionCheck/VersionCheckManager.h"
#include "app/core/VersionCheck/VersionCheckScreen.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/scenes/PageScreens.h"
#include "app/scenes/VersionCheckView.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/backend/TestBackend.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using ThirdParty::Vantor::VersionCheck::Scripts::VersionCheckManager;

struct VersionCheckTest : ::testing::Test {
    Backend::Testing::TestBackend backend; // before the harness: its connections close first
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    Testing::TempFolder data;
    std::shared_ptr<Engine::RecordingUrlOpener> opener = std::make_shared<Engine::RecordingUrlOpener>();
    VersionCheckManager* manager = nullptr;

    void SetUp() override {
        Static::AppSettings settings;
        // The backend's port is known only at run time, so the store address is put together here,
        // before a manager can ask for it.
        settings.DocumentStoreUrl = "http://127.0.0.1:" + std::to_string(backend.Port()) + "/store/";
        Static::AppData::SetSettings(settings);
        Engine::Application::Settings app;
        app.dataDir = data.Path().string();
        harness.GetRuntime().SetService(std::make_shared<Engine::Application>(app, opener));
    }
    // The settings are static and outlive the fixture; resetting them keeps this backend's address
    // out of later tests.
    void TearDown() override { Static::AppData::SetSettings({}); }

    // Stores a complete JSON object as the Android version record. A failed ASSERT leaves only
    // this helper, not the calling test, though the test is still marked as failed.
    void Publish(const std::string& fields) {
        auto reply = backend.Client().Put("/store/AppVersion/Android", fields, "application/json");
        ASSERT_TRUE(reply && reply->status == 200) << (reply ? reply->body : "no answer");
    }

    // Builds the scene with the "Loading" page, the version manager and the GUI manager, then
    // waits for the outcome of the request. "Loading" must be displayed after the first step, when
    // no answer has been handled yet.
    void Start() {
        harness.BuildScene("Main", [this](Engine::Scene& scene) {
            for (const auto& page : AppScenes::PageScreens::Pages())
                if (std::string(page.key) == "Loading") AppScenes::PageScreens::Build(scene, page);
            manager = &scene.CreateObject("VersionCheckManager").AddComponent<VersionCheckManager>();
            // Set before the first step, so the manager has its template by the time an answer may
            // call for the screen.
            manager->versionCheckScreenTemplate = AppScenes::VersionCheckView::ScreenTemplate();
            scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
        });
        harness.Step();
        EXPECT_TRUE(Managers::GuiManager::Instance()->GetScreen("Loading")->IsDisplay())
            << "while the record is awaited";
        auto& net = harness.GetRuntime().Service<Engine::Net::WebRequests>();
        // The answer arrives in real time while harness time moves only by steps, so the limit
        // uses the steady clock. Reaching it raises no failure here; the checks in the calling
        // test do that.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Success sets the flag and failure writes the log line; either one ends the wait.
        while (!manager->VersionChecked && !harness.Log().Contains("Unable To Get version") &&
               std::chrono::steady_clock::now() < limit) {
            net.WaitForActivity(std::chrono::milliseconds(5));
            harness.Step();
        }
        harness.Advance(0.5); // "Loading" leaves with its exit delay
    }

    // A button that is missing or already destroyed counts as not shown. Only the button's own
    // active flag is read, not those of its parents.
    bool Shown(const Engine::WeakRef<Engine::Button>& button) {
        return button && button->GetSceneObject().IsActiveSelf();
    }
};

TEST_F(VersionCheckTest, AnUpToDateAppShowsNoScreen) {
    // A published 100 must not be above the app's own number, whereas the 124 used in the other
    // tests must be.
    Publish(
        R"({"Version": 100, "Title": "T", "Message": "M", "ForceUpdate": false, "IsMaintenance": false})");
    Start();
    EXPECT_TRUE(manager->IsUpToDate());
    EXPECT_TRUE(harness.Log().Contains("Up to date"));
    EXPECT_EQ(manager->GetScreen(), nullptr);
    EXPECT_FALSE(Managers::GuiManager::Instance()->GetScreen("Loading")->IsDisplay());
}

TEST_F(VersionCheckTest, WhatAnOutdatedAppOffers) {
    struct Case {
        const char* flags;
        bool update, ignore;
    };
    // Maintenance removes both buttons, whatever the force flag says; without it the update button
    // is always there and a forced update takes away only the ignore button.
    const Case cases[] = {
        {R"("ForceUpdate": false, "IsMaintenance": false)", true, true},
        {R"("ForceUpdate": true, "IsMaintenance": false)", true, false},
        {R"("ForceUpdate": false, "IsMaintenance": true)", false, false},
        {R"("ForceUpdate": true, "IsMaintenance": true)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The flags carry no braces of their own, so the text before them opens the object and the
        // last piece closes it.
        Publish(std::string(R"({"Version": 124, "Title": "Nouvelle version", "Message": "Mettez à jour", )") +
                c.flags + "}");
        Start();
        auto* screen = manager->GetScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->IsDisplay());
        EXPECT_EQ(screen->titleText->GetText(), "Nouvelle version");
        EXPECT_EQ(screen->messageText->GetText(), "Mettez à jour");
        EXPECT_EQ(Shown(screen->updateButton), c.update);
        EXPECT_EQ(Shown(screen->ignoreButton), c.ignore);
        // Every case builds its own Main scene, so the old one is unloaded first. The log is
        // emptied because Start also ends its wait on a logged failure, which must not come from
        // an earlier case.
        harness.GetRuntime().GetScenes().UnloadAsync("Main");
        harness.Step(2);
        harness.Log().Clear();
    }
}

TEST_F(VersionCheckTest, UpdateOpensTheStorePageAndIgnoreHidesTheScreen) {
    Publish(
        R"({"Version": 124, "Title": "T", "Message": "M", "ForceUpdate": false, "IsMaintenance": false})");
    Start();
    auto* screen = manager->GetScreen();
    ASSERT_NE(screen, nullptr);
    ui.Click(screen->updateButton->GetSceneObject());
    ASSERT_EQ(opener->Opened().size(), 1u);
    // Searching backwards from position 0 can match only at the very beginning, so this tests the
    // prefix.
    EXPECT_EQ(opener->Opened()[0].rfind("https://", 0), 0u) << "the store page, over https";
    EXPECT_NE(opener->Opened()[0].find("fr.zev21.companion"), std::string::npos);
    // Following the store link leaves the screen up; only the ignore button hides it.
    EXPECT_TRUE(screen->IsDisplay());
    ui.Click(screen->ignoreButton->GetSceneObject());
    EXPECT_FALSE(screen->IsDisplay());
}

TEST_F(VersionCheckTest, AMissingDocumentReadsAsAnEmptyRecord) {
    auto removed = backend.Client().Delete("/store/AppVersion/Android");
    ASSERT_TRUE(removed && removed->status < 300) << (removed ? removed->body : "no answer");
    Start();
    EXPECT_TRUE(manager->VersionChecked);
    EXPECT_FALSE(harness.Log().Contains("Unable To Get version"));
    ASSERT_TRUE(manager->Version);
    // The empty record has version 0, which is not above the app's number, so the check ends as up
    // to date and not as a failure.
    EXPECT_EQ(manager->Version->Version, 0.0f);
    EXPECT_TRUE(harness.Log().Contains("Up to date"));
    EXPECT_EQ(manager->GetScreen(), nullptr);
}

// Dots are dropped and the digits joined, so "1.10.2" gives 1102, and a suffix such as "-beta" is
// ignored. Text without digits gives 0, and so does the long row of nines, which exceeds the
// largest float of about 3.4e38. The harness is created for its log.
TEST(VersionNumberTest, TheDigitsRunTogetherAndAnythingElseNeverThrows) {
    Testing::Harness harness;
    const std::pair<std::string_view, float> cases[] = {
        {"1.2.3", 123}, {"1.10.2", 1102},
        {"2.0", 20},    {"1.2.3-beta", 123},
        {"", 0},        {"dev", 0},
        {"-", 0},       {"9999999999999999999999999999999999999999999999.9", 0},
    };
    for (const auto& [text, number] : cases) {
        // The comparison sits inside the no-throw check, so one line covers both the value and the
        // absence of an exception.
        EXPECT_NO_THROW(EXPECT_EQ(VersionCheckManager::VersionNumber(text), number) << text);
    }
    EXPECT_TRUE(harness.Log().Contains("Version dev is not a number", Engine::LogLevel::Warning));
}

TEST_F(VersionCheckTest, AnUnreachableStoreLeavesTheAppUsable) {
    // Stopped before the scene starts, so the request goes to an address where nothing answers any
    // more.
    backend.Stop();
    Start();
    EXPECT_TRUE(harness.Log().Contains("Unable To Get version", Engine::LogLevel::Error));
    EXPECT_EQ(manager->GetScreen(), nullptr);
}

} // namespace
