/*
 * Checks the wine panels that a page target makes from the scene description of the selected
 * dataset. Each test writes the description with Describe and then raises the found event. The
 * handler picks the elements named after the target, turns their records into panels under it, and
 * reports the scan to analytics. Results are read from the panels below the target, from the host
 * of the base fixture and from the log, where each analytics event leaves a line because there is
 * no client. One step after an event is enough for the panels to exist.
 */
#include "app/analytics/AnalyticsManager.h"
#include "app/arcontent/Panels/ArWineDisplay.h"
#include "app/arcontent/SceneData/SceneDatas.h"
#include "app/arcontent/TargetContent/JsonSceneElementHandler.h"
#include "app/arcontent/TargetContent/TargetEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/MemoryPreferences.h"
#include "tests/app/arcontent/ArContentFixture.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using ArContent::JsonSceneElementHandler;
using ArContent::TargetEvents;

// The description holds each record as a string that contains JSON, which is why the inner quotes
// are escaped. Record("1", 10) yields a wine with EAN 1 whose x is 10; the panel divides positions
// by 100, so it stands at 0.1.
std::string Record(const std::string& ean, int x) {
    return R"({\"ean\": \")" + ean + R"(\", \"position\": {\"x\": )" + std::to_string(x) +
           R"(, \"y\": 0, \"z\": 0}, \"winePrice\": \"12 €\", \"garde\": \"4 ans\"})";
}

// A page target of the selected dataset "fair", whose scene description the test writes.
struct PagePanelsTest : Testing::ArContentFixture {
    Testing::TempFolder folder;
    TargetEvents* events = nullptr;

    void SetUp() override {
        Engine::Application::Settings app;
        app.dataDir = folder.Path().string();
        harness.GetRuntime().SetService(std::make_shared<Engine::Application>(app));
        auto preferences = std::make_shared<Engine::MemoryPreferences>();
        // The handler learns from this preference which description to read. It is kept in memory,
        // so a choice made by one test does not reach the next.
        preferences->SetString("DatasetPreviouslySelected21", "fair");
        harness.GetRuntime().SetService<Engine::Preferences>(preferences);
        ArContentFixture::SetUp();
        harness.BuildScene("Targets", [this](Engine::Scene&) {
            Engine::SceneObject& target = Engine::SceneObject::Create("page07");
            events = &target.AddComponent<TargetEvents>();
            target.AddComponent<JsonSceneElementHandler>().displayReferences = look;
            // The analytics manager stands in the scene without a client: each event says it was not sent.
            Engine::SceneObject::Create("AnalyticsManager").AddComponent<Managers::AnalyticsManager>();
        });
        harness.Step();
    }
    // The description is read when the page is found, so this has to run before the event. A
    // second call replaces the whole file.
    void Describe(const std::string& json) {
        std::ofstream(SceneData::SceneDatas::LocalPath("fair"), std::ios::binary) << json;
    }
    std::vector<ArWineDisplay*> Panels() const {
        return events->GetSceneObject().GetComponentsInChildren<ArWineDisplay>(true);
    }
    // Counts the log lines left since the test began. Tests with several finds compare with a
    // count taken earlier.
    int AnalyticsSent() {
        int count = 0;
        for (const auto& entry : harness.Log().Entries())
            count += entry.message == "Analytics event not sent: no API client";
        return count;
    }
};

TEST_F(PagePanelsTest, EveryMatchingElementGivesItsPanelsOneAfterAnother) {
    Describe(R"({"sceneElements": [
        {"imageTargetName": "PAGE07", "content": [")" +
             Record("1", 10) + R"(", ")" + Record("2", 20) + R"(", ")" + Record("3", 30) + R"("]},
        {"imageTargetName": "page08", "content": [")" +
             Record("8", 0) + R"("]},
        {"imageTargetName": "page07", "content": [")" +
             Record("4", 40) + R"("]}]})");
    events->OnTrackingFound();
    harness.Step();
    const auto panels = Panels();
    // "PAGE07" matches the target "page07" whatever the case, and "page08" is passed over, so
    // three records and one record give four panels.
    ASSERT_EQ(panels.size(), 4u);
    std::vector<std::string> eans;
    for (auto* panel : panels) eans.push_back(panel->datas.ean);
    EXPECT_EQ(eans, (std::vector<std::string>{"1", "2", "3", "4"}));
    // Delays 0, 0.1 and 0.2 s in the first element; the second element starts again at 0.
    EXPECT_TRUE(panels[0]->GetSceneObject().GetChild(0).IsActiveSelf());
    EXPECT_FALSE(panels[1]->GetSceneObject().GetChild(0).IsActiveSelf());
    EXPECT_TRUE(panels[3]->GetSceneObject().GetChild(0).IsActiveSelf());
    // 0.25 s is just past the longest delay, 0.2 s, so the third panel is out as well.
    harness.Advance(0.25);
    for (auto* panel : panels) EXPECT_TRUE(panel->GetSceneObject().GetChild(0).IsActiveSelf());
    EXPECT_EQ(host->background, (std::vector<bool>{false}));
    // The event belongs to the find and not to the panels: four panels still make one scan.
    EXPECT_EQ(AnalyticsSent(), 1);
}

TEST_F(PagePanelsTest, APageLostAndFoundAgainKeepsItsPanels) {
    Describe(R"({"sceneElements": [{"imageTargetName": "page07", "content": [")" + Record("1", 10) +
             R"("]}]})");
    events->OnTrackingFound();
    harness.Step();
    ASSERT_EQ(Panels().size(), 1u);
    ArWineDisplay* panel = Panels()[0];
    // The panel is moved away so that the check after the loss can tell a reset position from one
    // that never changed.
    panel->GetTransform().SetPosition({5, 5, 5});

    events->OnTrackingLost();
    harness.Step();
    EXPECT_FALSE(panel->backgroundMeshRenderer->IsEnabled()) << "hidden while lost";
    EXPECT_FLOAT_EQ(panel->GetTransform().GetPosition().x, 0.1f) << "back where its record puts it";

    events->OnTrackingFound();
    harness.Step();
    ASSERT_EQ(Panels().size(), 1u) << "made once";
    EXPECT_EQ(Panels()[0], panel);
    EXPECT_TRUE(panel->backgroundMeshRenderer->IsEnabled());
    // One entry for each event: off when found, on when lost, off again when found.
    EXPECT_EQ(host->background, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(AnalyticsSent(), 2) << "each find is a scan of the page";
}

TEST_F(PagePanelsTest, ATapOnAPanelOfAnUnknownWineStillGoesToTheScanner) {
    // The scanner looks the EAN up; a wine the catalogue does not know opens nothing there.
    Describe(R"({"sceneElements": [{"imageTargetName": "page07", "content": [")" +
             Record("0000000000000", 0) + R"("]}]})");
    events->OnTrackingFound();
    harness.Step();
    // The record has x, y and z at 0, which puts the panel under the centre of the screen where
    // the tap falls.
    ui.ClickAt(Centre);
    EXPECT_EQ(host->tappedEans, (std::vector<std::string>{"0000000000000"}));
}

TEST_F(PagePanelsTest, ATapThroughAUiElementIsIgnored) {
    Describe(R"({"sceneElements": [{"imageTargetName": "page07", "content": [")" + Record("1", 0) +
             R"("]}]})");
    events->OnTrackingFound();
    harness.Step();
    Engine::SceneObject& canvas = CoverTheScreen();
    ui.ClickAt(Centre);
    EXPECT_TRUE(host->tappedEans.empty());
    // The element gone, the same tap reaches the panel.
    Engine::Destroy(canvas);
    // The destroyed canvas is gone only after a frame, so the step must come before the second
    // tap.
    harness.Step();
    ui.ClickAt(Centre);
    EXPECT_EQ(host->tappedEans, (std::vector<std::string>{"1"}));
}

TEST_F(PagePanelsTest, BadDescriptionsGiveNoPanelButTheOtherStepsStillRun) {
    struct Case {
        const char* what;
        std::string json;
        // In the mixed case three records stand in one element. The one with template 9 and the
        // one that is not JSON are passed over, and only EAN 2 gives a panel.
        std::size_t panels;
    } cases[] = {
        {"missing file", "", 0},
        {"not JSON", "{\"sceneElements\": [", 0},
        {"no element for the page", R"({"sceneElements": [{"imageTargetName": "page99", "content": []}]})",
         0},
        {"a template that does not exist and a record that is no JSON, among good ones",
         R"({"sceneElements": [{"imageTargetName": "page07", "content": [
            "{\"ean\": \"1\", \"prefabType\": 9, \"winePrice\": \"1 €\"}", "not json", ")" +
             Record("2", 0) + R"("]}]})",
         1},
    };
    for (const Case& c : cases) {
        // The file of the case before is removed first, so that an empty text really means a
        // missing file.
        std::filesystem::remove(SceneData::SceneDatas::LocalPath("fair"));
        if (!c.json.empty()) Describe(c.json);
        const int sent = AnalyticsSent();
        events->OnTrackingFound();
        harness.Step();
        EXPECT_EQ(Panels().size(), c.panels) << c.what;
        // The scan is reported even when no panel could be made, so the count grows by one in each
        // case.
        EXPECT_EQ(AnalyticsSent(), sent + 1) << c.what;
        events->OnTrackingLost();
        // A page keeps the panels it has made, so they are removed before the next case; otherwise
        // they would be counted there too.
        for (auto* panel : Panels()) Engine::Destroy(panel->GetSceneObject());
        harness.Step();
    }
}

TEST_F(PagePanelsTest, NoDatasetSelectedGivesNoPanel) {
    Describe(R"({"sceneElements": [{"imageTargetName": "page07", "content": [")" + Record("1", 0) +
             R"("]}]})");
    // The description on disk is good and names the page, so only the empty choice can be the
    // reason for having no panel.
    Engine::Preferences::Current().SetString("DatasetPreviouslySelected21", "");
    events->OnTrackingFound();
    harness.Step();
    EXPECT_TRUE(Panels().empty());
}

} // namespace
