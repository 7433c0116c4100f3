/*
 * Checks that the history page shows the wines in the order of the history, and its empty state
 * when there are none, with a short test of the account page's version line. The history holds
 * only EAN codes, so the page looks each one up in the catalogue and builds its rows from the
 * answers. A test adds codes to the manager, scripts or completes the lookups, settles the scene
 * and reads the ids of the rows.
 */
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Screen/MainScene/AccountScreen.h"
#include "app/gui/Screen/MainScene/HistoryScreen.h"
#include "app/lists/History/HistoryManager.h"
#include "app/scenes/ListItemViews.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/app/CatalogueScene.h"

#include <gtest/gtest.h>

namespace {

using Engine::SceneObject;
using Gui::Screen::MainScene::HistoryScreen;

const std::string Api = Testing::CatalogueFixture::ApiBaseUrl;

// A lookup by EAN is answered with an array even for a single wine; "[]" is the answer for a wine
// that is not found.
std::string Answer(int id, const std::string& ean) {
    return R"([{"id": )" + std::to_string(id) + R"(, "ean": ")" + ean + R"("}])";
}

struct HistoryScreenTest : ::testing::Test {
    Testing::CatalogueScene app;
    History::HistoryManager* history = nullptr;
    HistoryScreen* screen = nullptr;
    SceneObject* empty = nullptr;

    HistoryScreenTest() {
        Engine::Scene& scene = *app.harness.GetRuntime().GetScenes().GetByName("Main");
        history = &scene.CreateObject("History").AddComponent<History::HistoryManager>();
        SceneObject& root = scene.CreateObject("HistoryPage", std::make_unique<Engine::RectTransform>());
        // The page is put together while inactive and switched on at the end, so the screen does
        // not come alive before its list and its empty container are set. The list's own object is
        // handled the same way around its template.
        root.SetActive(false);
        root.AddComponent<Engine::Canvas>();
        screen = &root.AddComponent<HistoryScreen>();
        screen->key = "History";
        screen->transitionType = Gui::Screen::Base::TransitionType::Fade;
        SceneObject& content = Engine::RectTransform::CreateObject("List", &root);
        content.SetActive(false);
        auto& list = content.AddComponent<Gui::Components::List::Custom::WineGuiList>();
        list.itemTemplate = AppScenes::ListItemViews::WineRowItem();
        content.SetActive(true);
        screen->wineGuiList = &list;
        empty = &Engine::RectTransform::CreateObject("Empty", &root);
        screen->emptyHistoryContainer = empty;
        root.SetActive(true);
        app.Settle();
    }
    // Gives the ids in row order. The child count must be looked at first, otherwise an emptied
    // page would still report its former wines.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        // The list keeps the last wines it was given; what shows is its items.
        if (screen->wineGuiList->GetSceneObject().GetChildCount() == 0) return ids;
        for (const auto& wine : screen->wineGuiList->GetObjectList()) ids.push_back(wine->GetId());
        return ids;
    }
};

TEST_F(HistoryScreenTest, WinesComeInTheHistoryOrderWhateverOrderTheAnswersCome) {
    for (const char* ean : {"111", "222", "333", "444"}) history->AddWineToHistory(ean);
    // Holding the answers lets the test choose when each one arrives.
    app.fake->SetHold(true);
    screen->Display(true);
    app.Settle();
    EXPECT_FALSE(empty->IsActiveSelf());
    auto inFlight = app.fake->InFlight();
    // Asserted because the loop below answers exactly these requests.
    ASSERT_EQ(inFlight.size(), 4u) << "one lookup per wine, at once";
    // 444 is the most recent; 222 is no longer in the catalogue.
    const std::map<std::string, std::string> answers{{Api + "wines?ean[]=444", Answer(4, "444")},
                                                     {Api + "wines?ean[]=333", Answer(3, "333")},
                                                     {Api + "wines?ean[]=222", "[]"},
                                                     {Api + "wines?ean[]=111", Answer(1, "111")}};
    // Answers arrive in the reverse of the order they were asked in, with a settle after each so
    // that the page handles them one at a time. A page that added rows as answers came would show
    // them in that order. An address outside the map makes at() throw.
    for (auto it = inFlight.rbegin(); it != inFlight.rend(); ++it) {
        app.fake->Complete(**it, {.body = answers.at((*it)->GetUrl())});
        app.Settle(2);
    }
    // 4, 3, 1 is the history from newest to oldest, without the wine that got the empty answer.
    EXPECT_EQ(Shown(), (std::vector<int>{4, 3, 1}));
    app.fake->SetHold(false);
}

TEST_F(HistoryScreenTest, TheEmptyStateFollowsTheHistoryWhileShown) {
    screen->Display(true);
    app.Settle();
    EXPECT_TRUE(empty->IsActiveSelf());
    // Scripted before the wine is added, because the page is on show and asks for it as soon as
    // the history changes.
    app.Respond(Api + "wines?ean[]=555", {.body = Answer(5, "555")});
    history->AddWineToHistory("555");
    app.Settle();
    EXPECT_FALSE(empty->IsActiveSelf());
    EXPECT_EQ(Shown(), std::vector<int>{5});
    // Removing the only wine has to clear its row as well as bring back the empty container.
    history->RemoveWineFromHistory("555");
    app.Settle();
    EXPECT_TRUE(empty->IsActiveSelf());
    EXPECT_TRUE(Shown().empty());
}

TEST(AccountScreenTest, TheVersionLineNamesTheBuild) {
    Testing::Harness harness;
    Gui::Screen::MainScene::AccountScreen* screen = nullptr;
    harness.BuildScene("Main", [&](Engine::Scene& scene) {
        SceneObject& root = scene.CreateObject("Account", std::make_unique<Engine::RectTransform>());
        screen = &root.AddComponent<Gui::Screen::MainScene::AccountScreen>();
        // Linked during the build, since the text is filled in by the step that follows.
        screen->versionText =
            &Engine::RectTransform::CreateObject("Version", &root).AddComponent<Engine::Text>();
    });
    harness.Step();
    EXPECT_EQ(screen->versionText->GetText(),
              "Version " + std::string(Engine::Application::Version()) + " | Vantor");
}

} // namespace
