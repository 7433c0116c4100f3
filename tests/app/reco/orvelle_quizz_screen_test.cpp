/*
 * Drives the quiz screen through its interface, from the first question to the list of recommended
 * wines. The Quiz struct builds the quiz page and the recommendation manager in one scene, shows
 * the page, and offers helpers that click and read it. A typical test scripts the replies, answers
 * the seven questions, clicks the result button and settles, after which login, search and wine
 * lookup have run and one of the result panels is visible. The fixed addresses belong to the
 * answers given by AnswerAll, so both must change together. Two tests do without that struct: one
 * checks the progress dots, the other the way in from the home page.
 */
#include "app/core/Screens/InternetConnectionCheckScreen.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/reco/Components/ProgressDots.h"
#include "app/reco/Managers/OrvelleManager.h"
#include "app/reco/Screens/OrvelleQuizzScreen.h"
#include "app/scenes/PageScreens.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/app/CatalogueScene.h"
#include "tests/support/engine/UiHarness.h"

#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/scenes/HomeView.h"
#include "app/screens/Home/HomePageManager.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::SceneObject;
using Engine::Net::FakeTransport;
using Engine::Net::HttpMethod;
using Gui::Screen::Orvelle::OrvelleQuizzScreen;
using Managers::OrvelleManager;

constexpr const char* Login = "http://reco.test/reco/login_check";
// The answers the quiz below gives: coffee 1, taste 2, 0, 3, 1, 1, price band "0_12" (answer 2).
const std::string SearchUrl =
    "http://reco.test/reco/api/wines/search-by-profil?answersstring=2-7-9-16-18-22&prix=0_12&groups[]=zev&"
    "nbItemsByPage=12&tri=recommandation_decroissant";
// The lookup names the wines in the order of the recommendations below, not in that of the
// catalogue. The address must match exactly for the scripted reply to be found.
const std::string WinesUrl = std::string(Testing::CatalogueFixture::ApiBaseUrl) +
                             "wines?ean[]=3000000000028&ean[]=3000000000011&ean[]=3000000000035";
// The scores become ratings 5, 0 and 2: 0.93 gives 4.65, and 0.5 gives 2.5, which rounds to the
// even 2.
const std::string Recos =
    R"({"hydra:member": [{"0": {"catalogs": [{"reference": "3000000000028"}]}, "winegenderreco": "0.93"},
                         {"0": {"catalogs": [{"reference": "3000000000011"}]}, "winegenderreco": "0"},
                         {"0": {"catalogs": [{"reference": "3000000000035"}]}, "winegenderreco": "0.5"}]})";
// The catalogue answers in its own order, and with a wine that was not recommended.
const std::string Wines = R"([{"id": 1, "ean": "3000000000011", "libelle": "Blanc de la Côte"},
                              {"id": 2, "ean": "3000000000028", "libelle": "Rosé des Sables"},
                              {"id": 3, "ean": "3000000000035", "libelle": "Rouge des Coteaux"},
                              {"id": 4, "ean": "3000000000042", "libelle": "Clairet du Port"}])";

struct Quiz {
    // Must stay declared before ui, which is constructed from this scene's harness.
    Testing::CatalogueScene app;
    Testing::UiHarness ui{app.harness};
    OrvelleQuizzScreen* quiz = nullptr;

    Quiz() {
        Static::AppSettings settings = Static::AppData::Settings();
        settings.OrvelleUsername = "quiz@zev21.test";
        settings.OrvellePassword = "secret";
        Static::AppData::SetSettings(settings);
        // Scripted before the scene is built, since the manager created there fetches this
        // document while the scene settles.
        app.Respond(std::string(Testing::CatalogueFixture::StoreUrl) + "AppUrl/orvelle",
                    {.body = R"({"id": "orvelle", "fields": {"url": "http://reco.test/reco"}})"});
        // Of all the pages just the quiz is built, picked by its key. The manager shares the
        // scene, so the screen's requests have something to answer them.
        Engine::Scene& built = app.harness.BuildScene("Quiz", [](Engine::Scene& scene) {
            for (const auto& page : AppScenes::PageScreens::Pages())
                if (std::string_view(page.key) == "OrvelleQuizz") AppScenes::PageScreens::Build(scene, page);
            scene.CreateObject("Orvelle").AddComponent<OrvelleManager>();
        });
        app.Settle(6);
        quiz = built.Find("OrvelleQuizz")->GetComponent<OrvelleQuizzScreen>();
        quiz->Display(true);
        app.Settle(2);
    }

    // The path is relative to the quiz's container. The result of Find is dereferenced at once, so
    // the part has to exist.
    SceneObject& Part(const std::string& path) { return *quiz->GetSceneObject().Find("Container/" + path); }
    bool Visible(const std::string& path) { return ui.IsVisible(Part(path)); }
    // For the screen's own pointers; a null pointer counts as not visible.
    bool Visible(const SceneObject* object) { return object && ui.IsVisible(*object); }
    // Clicks an answer of the panel shown now, then the next (or result) button.
    void Pick(const char* panel, int answer) {
        // An ASSERT leaves just this helper, not the test that called it, and it needs a function
        // returning void. A missed click is thus reported here while the test goes on.
        ASSERT_TRUE(ui.Click(Part(std::string(panel) + "/Answer" + std::to_string(answer))));
    }
    void Next() { ASSERT_TRUE(ui.Click(Part("NextButton/Button"))); }
    void Back() { ASSERT_TRUE(ui.Click(Part("ReturnButton/Button"))); }
    // Returns the indexes of the toggles that are on, in ascending order. An unanswered question
    // gives an empty list, and a list of two would reveal that the choice is not exclusive.
    std::vector<int> OnToggles(const OrvelleQuizzScreen::Toggles& toggles) {
        std::vector<int> on;
        for (std::size_t i = 0; i < toggles.size(); ++i)
            if (toggles[i]->IsOn()) on.push_back(static_cast<int>(i));
        return on;
    }
    float Dots() {
        // Lets some time pass before the slider is read, so that a value still on its way to the
        // new step can arrive.
        app.harness.Advance(0.3);
        return quiz->dotCounter->GetValue();
    }
    // Gives the coffee answer, five taste answers on their shared panel and the price answer. It
    // stops before the result button, so a test can still change the transport or click at a
    // moment of its choosing.
    void AnswerAll() {
        Pick("CoffeeQuestion", 1);
        Next();
        for (int answer : {2, 0, 3, 1, 1}) {
            Pick("TasteQuestion", answer);
            Next();
        }
        Pick("PriceQuestion", 2);
    }
    // Scripts success for all three requests. A test that wants one of them to fail replaces that
    // reply afterwards.
    void ServiceAnswers() {
        app.fake->Respond(HttpMethod::Post, Login, {.body = R"({"token": "t"})"});
        app.Respond(SearchUrl, {.body = Recos});
        app.Respond(WinesUrl, {.body = Wines});
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> items;
        for (auto* item : quiz->resultGuiList->GetSceneObject()
                              .GetComponentsInChildren<Gui::Builders::Components::WineListItemBuilder>(false))
            items.push_back(item->GetObject()->GetEan() + " " +
                            ui.ReadText(*item->GetSceneObject().Find("OrvelleRating")));
        return items;
    }
};

struct QuizTest : ::testing::Test, Quiz {};

// Walks through the seven steps once. The dots show the step divided by 6: 0 at the coffee
// question, 0.5 at step 3 and 1 at the price question.
TEST_F(QuizTest, OneQuestionAtATimeOnItsPanelWithTheDotsFollowing) {
    EXPECT_EQ(ui.ReadText(Part("Question")), "Au réveil, comment aimez-vous votre café\u00a0?");
    EXPECT_TRUE(Visible("CoffeeQuestion"));
    EXPECT_FALSE(Visible("TasteQuestion") || Visible("PriceQuestion") || Visible("ResultPanel"));
    // None of the three buttons shows yet: there is no earlier question to return to and no answer
    // that would allow going on.
    EXPECT_FALSE(Visible(quiz->returnButton) || Visible(quiz->nextButton) || Visible(quiz->resultButton));
    EXPECT_FLOAT_EQ(Dots(), 0);

    Pick("CoffeeQuestion", 3);
    EXPECT_TRUE(Visible(quiz->nextButton)) << "an answer shows the next button";
    Next();
    EXPECT_EQ(quiz->answerIndexes[0], 3);
    EXPECT_TRUE(Visible("TasteQuestion"));
    EXPECT_FALSE(Visible("CoffeeQuestion"));
    EXPECT_TRUE(Visible(quiz->returnButton));
    EXPECT_FALSE(Visible(quiz->nextButton));
    // Answers steps 1 and 2, which leaves the quiz at step 3; the loop after the check answers
    // steps 3 to 5 and arrives at the price question.
    for (int step = 1; step < 3; ++step) {
        Pick("TasteQuestion", step);
        Next();
    }
    EXPECT_EQ(quiz->currentQuizzStep, 3);
    EXPECT_FLOAT_EQ(Dots(), 0.5f);
    for (int step = 3; step < 6; ++step) {
        Pick("TasteQuestion", 0);
        Next();
    }
    EXPECT_TRUE(Visible("PriceQuestion"));
    EXPECT_FALSE(Visible("TasteQuestion"));
    // Answer 1 is the limit of 15, matching the band 0_15 that the search address uses for price
    // answer 1.
    EXPECT_EQ(ui.ReadText(Part("PriceQuestion/Answer1")), "Jusqu’à 15\u00a0€");
    EXPECT_FLOAT_EQ(Dots(), 1);
    Pick("PriceQuestion", 0);
    EXPECT_TRUE(Visible(quiz->resultButton)) << "the last question ends with the result button";
    EXPECT_FALSE(Visible(quiz->nextButton));
}

TEST(QuizDots, TheDotsReachedFollowTheValue) {
    Testing::Harness harness;
    auto& dots =
        harness.EmptyScene().CreateObject("Dots").AddComponent<Gui::Components::Orvelle::ProgressDots>();
    // The count depends on how many dots there are, not on the objects, so null entries are enough
    // here.
    dots.dots.resize(7, nullptr);
    // With seven dots, dot i is reached at i/6. A value of 0.8 gives 4.8 steps, so dots 0 to 4 are
    // reached, five in all. The first dot is reached at 0, and values above 1 stay at seven. 1/6
    // and 5/6 are not exact as floats but must still count their own dot.
    const std::pair<float, int> cases[] = {{0, 1},       {1 / 6.f, 2}, {0.5f, 4}, {0.8f, 5},
                                           {5 / 6.f, 6}, {1, 7},       {1.5f, 7}};
    for (const auto& [value, reached] : cases) EXPECT_EQ(dots.ReachedCount(value), reached) << value;
}

// The taste questions share one set of toggles, so each move has to load the stored answer or
// clear the set. Going forward again must not lose what was answered further on.
TEST_F(QuizTest, GoingBackShowsTheStoredAnswerAndAChangedAnswerIsKept) {
    Pick("CoffeeQuestion", 1);
    Next();
    Pick("TasteQuestion", 2);
    Next();
    Pick("TasteQuestion", 0);
    Next();
    EXPECT_TRUE(OnToggles(quiz->toggles).empty()) << "a question not answered yet starts with nothing on";
    Back();
    EXPECT_EQ(quiz->currentQuizzStep, 2);
    EXPECT_EQ(OnToggles(quiz->toggles), std::vector<int>{0});
    EXPECT_TRUE(Visible(quiz->nextButton)) << "an answered question can be left at once";
    Back();
    EXPECT_EQ(OnToggles(quiz->toggles), std::vector<int>{2});
    Back();
    EXPECT_TRUE(Visible("CoffeeQuestion"));
    EXPECT_EQ(OnToggles(quiz->coffeeToggles), std::vector<int>{1});
    EXPECT_FALSE(Visible(quiz->returnButton));
    // No new pick is needed here, because the stored coffee answer already shows the next button.
    Next();
    Pick("TasteQuestion", 3);
    Next();
    EXPECT_EQ(OnToggles(quiz->toggles), std::vector<int>{0}) << "forward into a question answered before";
    // The coffee answer 1 is untouched, the first taste answer changed from 2 to 3, and the second
    // is still 0.
    EXPECT_EQ((std::vector<int>(quiz->answerIndexes.begin(), quiz->answerIndexes.begin() + 3)),
              (std::vector<int>{1, 3, 0}));
}

TEST_F(QuizTest, TheResultListsTheRecommendedWinesInTheServicesOrderWithTheirRating) {
    ServiceAnswers();
    AnswerAll();
    // Held before the click, so that the exchange cannot finish and the loading panel can be
    // observed.
    app.fake->SetHold(true);
    ASSERT_TRUE(ui.Click(Part("ResultButton/Button")));
    EXPECT_EQ(ui.ReadText(Part("Question")), "Vos recommandations œnologiques");
    EXPECT_TRUE(Visible(quiz->loadingPanel));
    EXPECT_FALSE(Visible(quiz->wineListPanel) || Visible(quiz->errorPanel) || Visible(quiz->returnButton));
    app.fake->SetHold(false);
    app.Settle(12);
    EXPECT_EQ(quiz->answerIndexes, (std::array<int, 7>{1, 2, 0, 3, 1, 1, 2}));
    ASSERT_TRUE(Visible(quiz->wineListPanel));
    EXPECT_FALSE(Visible(quiz->loadingPanel));
    // The catalogue replied with 11, 28, 35 and 42 as last digits, but the list follows the
    // recommendations: 28, 11, 35. The wine that was not recommended comes last.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"3000000000028 Affinité avec vos goûts\u00a0: 5/5",
                                                  "3000000000011 Affinité avec vos goûts\u00a0: 0/5",
                                                  "3000000000035 Affinité avec vos goûts\u00a0: 2/5",
                                                  "3000000000042 "}))
        << "a score of 0 is rated 0; a wine the service did not recommend has no rating";

    const auto& items = quiz->resultGuiList->GetSceneObject()
                            .GetComponentsInChildren<Gui::Builders::Components::WineListItemBuilder>(false);
    // Clicking the first row must open the wine shown in it, so a list sorted on screen but not in
    // its data would fail here.
    ASSERT_TRUE(ui.Click(items[0]->GetSceneObject()));
    ASSERT_TRUE(app.wineScreen->wine);
    EXPECT_EQ(app.wineScreen->wine->GetEan(), "3000000000028");
    EXPECT_TRUE(app.wineScreen->IsDisplay());

    // Shown again, the quiz starts over.
    quiz->Display(true);
    app.Settle(2);
    EXPECT_FALSE(Visible("ResultPanel"));
    EXPECT_TRUE(Visible("CoffeeQuestion"));
    EXPECT_EQ(quiz->answerIndexes, (std::array<int, 7>{-1, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(OnToggles(quiz->coffeeToggles).empty() && OnToggles(quiz->priceToggles).empty());
    EXPECT_EQ(ui.ReadText(Part("Question")), "Au réveil, comment aimez-vous votre café\u00a0?");
}

// The table covers a refused login, an unreachable search and a search reply that is not JSON-LD.
// In the first two the request itself fails and the connection popup comes up as well; in the last
// one the error panel stands alone.
TEST(QuizFailure, AFailedExchangeShowsTheErrorPanelKeepsTheAnswersAndCanBeRetried) {
    struct Case {
        const char* name;
        FakeTransport::Response login;
        FakeTransport::Response search;
        bool popup;
    } cases[] = {
        {"login refused", {.status = 401}, {}, true},
        {"search unreachable",
         {.body = R"({"token": "t"})"},
         FakeTransport::Failure(Engine::Net::NetworkError::NoConnection),
         true},
        {"search not JSON-LD", {.body = R"({"token": "t"})"}, {.body = "<html>oops</html>"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quiz q;
        q.app.fake->Respond(HttpMethod::Post, Login, c.login);
        q.app.Respond(SearchUrl, c.search);
        q.AnswerAll();
        ASSERT_TRUE(q.ui.Click(q.Part("ResultButton/Button")));
        q.app.Settle(12);
        EXPECT_TRUE(q.Visible(q.quiz->errorPanel));
        EXPECT_FALSE(q.Visible(q.quiz->loadingPanel) || q.Visible(q.quiz->wineListPanel));
        EXPECT_EQ(q.app.noConnectionPopup->IsDisplay(), c.popup);
        EXPECT_FALSE(OrvelleManager::IsOrvelleSurveyTaken());
        // The answers must survive the failure, because the retry builds the search address from
        // them and has to arrive at the scripted one again.
        EXPECT_EQ(q.quiz->answerIndexes, (std::array<int, 7>{1, 2, 0, 3, 1, 1, 2}));
        // Just the row without the popup goes on to the retry; in the others the popup is still on
        // display.
        if (c.popup) continue;
        // The service answers again: the same answers are sent once more.
        q.ServiceAnswers();
        ASSERT_TRUE(q.ui.Click(q.Part("ResultPanel/ErrorPanel/Retry")));
        q.app.Settle(12);
        EXPECT_TRUE(q.Visible(q.quiz->wineListPanel));
        EXPECT_EQ(q.Listed().size(), 4u);
        EXPECT_TRUE(OrvelleManager::IsOrvelleSurveyTaken());
    }
}

// An empty recommendation list is a success: the wine list panel appears with its no-results part,
// and no wine lookup is made, since there is no reference to ask for.
TEST_F(QuizTest, NoRecommendationListsNothingAndAsksTheCatalogueForNothing) {
    app.fake->Respond(HttpMethod::Post, Login, {.body = R"({"token": "t"})"});
    app.Respond(SearchUrl, {.body = R"({"hydra:member": [], "hydra:totalItems": 0})"});
    AnswerAll();
    ASSERT_TRUE(ui.Click(Part("ResultButton/Button")));
    app.Settle(12);
    EXPECT_TRUE(Visible(quiz->wineListPanel));
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(Visible("ResultPanel/WineListPanel/NoResults"));
    // The catalogue hears only of the analytics event.
    for (const auto& sent : app.fake->Sent()) {
        // The analytics event is posted to an address under the same base, so the check is limited
        // to GET requests, the kind a wine lookup would be.
        if (sent.method != HttpMethod::Get) continue;
        EXPECT_EQ(sent.url.find(Testing::CatalogueFixture::ApiBaseUrl), std::string::npos) << sent.url;
    }
    EXPECT_TRUE(OrvelleManager::IsOrvelleSurveyTaken());
}

TEST_F(QuizTest, TenThousandRecommendationsAreStoredAndTheirLookupFailsIntoTheErrorPanel) {
    std::string body = R"({"hydra:member": [)";
    // The comma is left out for i = 0, which keeps the array valid.
    for (int i = 0; i < 10000; ++i)
        body += std::string(i ? "," : "") + R"({"0": {"catalogs": [{"reference": ")" +
                std::to_string(3000000000000 + i) + R"("}]}, "winegenderreco": "0.5"})";
    app.fake->Respond(HttpMethod::Post, Login, {.body = R"({"token": "t"})"});
    app.Respond(SearchUrl, {.body = body + "]}"});
    AnswerAll();
    ASSERT_TRUE(ui.Click(Part("ResultButton/Button")));
    app.Settle(12);
    // The recommendations are saved before the wines are looked up, so they remain stored although
    // the screen ends in the error panel. In the form of WinesUrl each reference takes 20
    // characters, which makes about 200,000 for the whole list.
    ASSERT_TRUE(OrvelleManager::PersonalizedResult());
    EXPECT_EQ(OrvelleManager::PersonalizedResult()->recos.size(), 10000u);
    // The catalogue has no answer for a lookup of that size (here: none scripted).
    EXPECT_TRUE(Visible(quiz->errorPanel));
}

TEST_F(QuizTest, AFailedWineLookupShowsTheErrorPanel) {
    ServiceAnswers();
    // Has to come after ServiceAnswers, whose successful reply for this address it replaces. Login
    // and search still succeed, so the failure lies in the wine lookup alone.
    app.Respond(WinesUrl, {.status = 500});
    AnswerAll();
    ASSERT_TRUE(ui.Click(Part("ResultButton/Button")));
    app.Settle(12);
    EXPECT_TRUE(Visible(quiz->errorPanel));
    EXPECT_FALSE(Visible(quiz->wineListPanel));
}

} // namespace

namespace {

// Runs without transport replies and without the recommendation manager, so it also shows that
// opening the quiz and reading its first question depend on neither.
TEST(QuizEntry, TheHomePageOpensTheQuizAtItsFirstQuestion) {
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    // Preferences kept in memory are set before the scene is built, so the components created
    // there start from an empty store.
    harness.GetRuntime().SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
    harness.BuildScene("Main", [](Engine::Scene& scene) {
        for (const auto& page : AppScenes::PageScreens::Pages())
            if (std::string_view(page.key) == "OrvelleQuizz") AppScenes::PageScreens::Build(scene, page);
        // The tab bar has to exist before the home view, whose builder takes its controller as an
        // argument.
        auto& bar = scene.CreateObject("TabBar", std::make_unique<Engine::RectTransform>());
        AppScenes::HomeView::Build(scene, bar.AddComponent<Gui::Components::TabBar::TabBarController>());
        scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
    });
    harness.Step(2);
    auto* gui = Managers::GuiManager::Instance();
    ASSERT_TRUE(gui);
    gui->DisplayScreen("Home");
    // Raised by hand before the click on the quiz entry, with some time allowed for it to take
    // effect.
    Home::HomePageManager::OnOrvelleQuizzEnableChecked.Invoke(true);
    harness.Advance(1);
    // The path starts at the scene's root, unlike the paths given to Part in the tests above.
    ASSERT_TRUE(ui.Click("Home/Container/Scroll/Content/QuizEntry/Card/Start/Button"));
    harness.Step(2);
    EXPECT_TRUE(gui->GetScreen("OrvelleQuizz")->IsDisplay());
    EXPECT_EQ(ui.ReadText("OrvelleQuizz/Container/Question"),
              "Au réveil, comment aimez-vous votre café\u00a0?");
}

} // namespace
