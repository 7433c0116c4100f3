/*
 * Runs the home page against a fake network: the manager that reads categories and the quiz
 * switch, the screen that turns categories into strips of wines, and the headband with its link.
 * Answers are registered for exact addresses before the code under test asks, and Settle then lets
 * the requests finish, so a changed query string shows up as a missing answer. The manager reports
 * through static events, which the fixture records and the screen tests also raise by hand. Each
 * later fixture derives from the first, so the catalogue scene and the manager exist in all of
 * them.
 */
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/scenes/ListItemViews.h"
#include "app/screens/Home/HomePageManager.h"
#include "app/screens/Home/HomeScreen.h"
#include "app/screens/Home/InfoBar.h"
#include "app/screens/Home/UI_HomePageCategory.h"
#include "app/screens/Home/UI_ShowMore.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/cloud/DocumentStore.h"
#include "tests/support/app/CatalogueScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Engine::SceneObject;
using Engine::Net::FakeTransport;
using Home::HomePageCategory;
using Home::HomePageManager;

const std::string Api = Testing::CatalogueFixture::ApiBaseUrl;
const Sdk::Cloud::DocumentStore Store(Testing::CatalogueFixture::StoreUrl);

// Wraps the items, already joined by commas, in the envelope the document store answers with; an
// empty string gives an empty list.
std::string Documents(const std::string& items) { return R"({"documents": [)" + items + "]}"; }

// The id is written as a number and the ean as a string, and the ean is repeated in the label so
// that each wine has its own name.
std::string WineJson(int id, const std::string& ean) {
    return R"({"id": )" + std::to_string(id) + R"(, "ean": ")" + ean + R"(", "libelle": "Vin )" + ean +
           R"("})";
}

// The optionals tell an event that never came from one that brought an empty list or false.
struct HomePageTest : ::testing::Test {
    Testing::CatalogueScene app;
    HomePageManager* manager = nullptr;
    std::optional<std::vector<HomePageCategory>> loaded;
    std::optional<bool> quiz;

    HomePageTest() {
        manager = &app.harness.GetRuntime()
                       .GetScenes()
                       .GetByName("Main")
                       ->CreateObject("HomePage")
                       .AddComponent<HomePageManager>();
        // Both handlers are tied to the manager as their owner and write to the fixture, so a test
        // only has to call the manager, settle and look.
        HomePageManager::OnHomePageCategoriesLoaded.Add(*manager, [this](const auto& c) { loaded = c; });
        HomePageManager::OnOrvelleQuizzEnableChecked.Add(*manager, [this](bool on) { quiz = on; });
        // Building the scene may log as well; clearing here leaves the tests only what their own
        // calls wrote.
        app.harness.Log().Clear();
    }
    static std::vector<std::string> Names(const std::vector<HomePageCategory>& categories) {
        std::vector<std::string> names;
        for (const auto& c : categories) names.push_back(c.Name);
        return names;
    }
};

TEST_F(HomePageTest, CategoriesComeInSortOrderAsTheEditorWroteThem) {
    // Document d has the wrong type in each field and must still give a category, not be dropped.
    // Its "high" order puts it ahead of 1, so the expected names are "", B, C, A; B and C share
    // order 1.
    app.Respond(
        Store.Collection("home_page").Url(),
        {.body = Documents(R"({"id": "a", "fields": {"Name": "A", "SortOrder": 2, "Eans": ["1", "2"]}},
                    {"id": "b", "fields": {"Name": "B", "SortOrder": 1, "CustomQuery": "pictoBio=true", "ShowMore": false}},
                    {"id": "c", "fields": {"Name": "C", "SortOrder": 1, "Eans": []}},
                    {"id": "d", "fields": {"Name": 3, "SortOrder": "high", "Eans": "x", "CustomQuery": ["q"]}})")});
    manager->GetHomePageContent();
    app.Settle();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Names(*loaded), (std::vector<std::string>{"", "B", "C", "A"}))
        << "B and C keep their read order; fields of the wrong type read as empty";
    // Index 1 is B, since the nameless category sorts first.
    const HomePageCategory& b = (*loaded)[1];
    EXPECT_EQ(b.CustomQuery, "pictoBio=true");
    EXPECT_TRUE(b.ShowMore) << "the document's ShowMore is not read";
    EXPECT_EQ((*loaded)[3].Eans, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE((*loaded)[0].Eans.empty());
}

TEST_F(HomePageTest, AFailedReadRaisesNothing) {
    // The body is valid JSON, so only the status marks this as a failure. The test expects no
    // event at all, not an empty list that would clear the page.
    app.Respond(Store.Collection("home_page").Url(), {.status = 500, .body = "{}"});
    manager->GetHomePageContent();
    app.Settle();
    EXPECT_FALSE(loaded);
    EXPECT_GT(app.harness.Log().Count(Engine::LogLevel::Warning), 0);
}

TEST_F(HomePageTest, TheQuizSwitchReadsTrueOrFalseInAnyCase) {
    // Both a JSON boolean and a string are accepted, the string in any case. "oui" and the number
    // 1 are neither, so no event comes and the value stays unset.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {R"("true")", true}, {R"("TRUE")", true},        {R"("False")", false}, {"true", true},
        {"false", false},    {R"("oui")", std::nullopt}, {"1", std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        // Without the reset, a case that raises no event would show the value of the case before
        // it and could pass or fail by luck.
        quiz.reset();
        app.Respond(std::string(Testing::CatalogueFixture::StoreUrl) + "AppVariables/orvelle",
                    {.body = std::string(R"({"id": "orvelle", "fields": {"enable": )") + value + "}}"});
        manager->CheckOrvelleQuizzEnable();
        app.Settle();
        EXPECT_EQ(quiz, expected) << value;
    }
    quiz.reset();
    // The loop's odd values may have logged already, so the log is emptied before looking for the
    // message of the 404.
    app.harness.Log().Clear();
    app.Respond(std::string(Testing::CatalogueFixture::StoreUrl) + "AppVariables/orvelle", {.status = 404});
    manager->CheckOrvelleQuizzEnable();
    app.Settle();
    EXPECT_FALSE(quiz);
    EXPECT_TRUE(app.harness.Log().Contains("Can't get orvelle quizz status", Engine::LogLevel::Error));
}

// A home screen built in code: blocks of a title and a strip of wine cards, a show-more item, an advice
// block that must stay last.
struct HomeScreenTest : HomePageTest {
    Home::HomeScreen* screen = nullptr;
    SceneObject* column = nullptr;
    SceneObject* advice = nullptr;

    // The base constructor has already put the manager in the Main scene; this adds the screen's
    // own objects beside it.
    HomeScreenTest() {
        Engine::Scene& scene = *app.harness.GetRuntime().GetScenes().GetByName("Main");
        SceneObject& root = scene.CreateObject("HomePage", std::make_unique<Engine::RectTransform>());
        column = &Engine::RectTransform::CreateObject("Column", &root);
        // The advice is the column's first child here, before there are any blocks, so the tests
        // can see that the screen puts the blocks ahead of it.
        advice = &Engine::RectTransform::CreateObject("Advice", column);
        screen = &root.AddComponent<Home::HomeScreen>();
        screen->categoryParent = column;
        screen->advice = advice;
        screen->categoryTemplate = Engine::Template(
            "Category",
            [](SceneObject& block) {
                auto& category = block.AddComponent<Home::UI_HomePageCategory>();
                category.titleLabel =
                    &Engine::RectTransform::CreateObject("Title", &block).AddComponent<Engine::Text>();
                SceneObject& content = Engine::RectTransform::CreateObject("Content", &block);
                // The content is inactive while the list is added, so the list has its item
                // template by the time it becomes active.
                content.SetActive(false);
                auto& list = content.AddComponent<Gui::Components::List::Custom::WineGuiList>();
                list.itemTemplate = AppScenes::ListItemViews::WineStripItem();
                content.SetActive(true);
                category.list = &list;
                category.listContent = &content;
                // The show-more item is a template of its own, which the category uses only when
                // it has a query to show more of.
                category.showMoreTemplate = Engine::Template(
                    "ShowMore", [](SceneObject& item) { item.AddComponent<Home::UI_ShowMore>(); },
                    [] { return std::make_unique<Engine::RectTransform>(); });
            },
            [] { return std::make_unique<Engine::RectTransform>(); });
    }
    std::vector<std::string> ColumnChildren() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < column->GetChildCount(); ++i)
            names.push_back(column->GetChild(i).GetName());
        return names;
    }
    // Lists what a user would see in one strip: inactive children are skipped.
    std::vector<std::string> StripOf(const std::string& name) const {
        std::vector<std::string> items;
        SceneObject* content = column->Find(name + "/Content");
        // A missing block returns a marker and not an empty list, so a test that expects an empty
        // strip cannot pass on a block that was never made.
        if (!content) return {"no such block"};
        for (std::size_t i = 0; i < content->GetChildCount(); ++i)
            if (content->GetChild(i).IsActiveSelf()) items.push_back(content->GetChild(i).GetName());
        return items;
    }
};

TEST_F(HomeScreenTest, EachCategoryFillsItsStripWhenItsWinesArrive) {
    // The first category has both eans and a query, and its strip asks for the eans, in their
    // given order. The query serves the show-more item. A category with neither asks for the plain
    // wine list.
    app.Respond(Api + "wines?ean[]=3760000000017&ean[]=3760000000024",
                {.body = "[" + WineJson(1, "3760000000017") + "," + WineJson(2, "3760000000024") + "]"});
    app.Respond(Api + "wines", {.body = "[" + WineJson(3, "3760000000031") + "]"});
    app.Respond(Api + "wines?ean[]=404", {.status = 500});
    // The values are name, query, eans and sort order; ShowMore is left at its default.
    screen->BuildHomePageUI({{"Sélection", "pictoBio=true", {"3760000000017", "3760000000024"}, 1},
                             {"Toute la foire", "", {}, 2},
                             {"En panne", "q=1", {"404"}, 3}});
    // Checked before Settle on purpose: the titles must not wait for the wines.
    EXPECT_EQ(ColumnChildren(),
              (std::vector<std::string>{"Sélection", "Toute la foire", "En panne", "Advice"}))
        << "the blocks appear at once, in order, the advice last";
    app.Settle();
    EXPECT_EQ(StripOf("Sélection"), (std::vector<std::string>{"WineStripItem", "WineStripItem", "ShowMore"}));
    EXPECT_EQ(StripOf("Toute la foire"), std::vector<std::string>{"WineStripItem"})
        << "no query: no show-more";
    EXPECT_TRUE(StripOf("En panne").empty()) << "a failed request leaves the title alone";
    EXPECT_EQ(column->Find("En panne/Title")->GetComponent<Engine::Text>()->GetText(), "En panne");

    // The second build must remove the three earlier blocks but keep the advice, which is not made
    // from the template.
    screen->BuildHomePageUI({{"Nouveau", "", {}, 1}});
    app.Settle();
    EXPECT_EQ(ColumnChildren(), (std::vector<std::string>{"Nouveau", "Advice"})) << "rebuilt from scratch";
}

TEST_F(HomeScreenTest, ACategoryOfTenThousandWinesAsksForTheFirstOnesOnly) {
    std::vector<std::string> eans;
    // Counting up from 3760000000000 gives 10000 different codes of 13 digits each.
    for (int i = 0; i < 10000; ++i) eans.push_back(std::to_string(3760000000000 + i));
    screen->BuildHomePageUI({{"Tout", "", eans, 1}});
    app.Settle();
    // Stops the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(app.fake->Sent().empty());
    // Parameters are joined by '&', so their number is one more than the count of that sign; each
    // of them is one wine asked for.
    const std::string& url = app.fake->Sent().back().url;
    EXPECT_EQ(std::count(url.begin(), url.end(), '&') + 1,
              static_cast<long>(Home::HomeScreen::MaxWinesPerCategory));
    EXPECT_TRUE(app.harness.Log().Contains("lists 10000 wines", Engine::LogLevel::Warning));
}

TEST_F(HomeScreenTest, TheQuizEntryFollowsTheSwitch) {
    // The entry is given to the screen after the screen was built, and the event is raised
    // directly, so no request is involved.
    SceneObject& entry = Engine::RectTransform::CreateObject("Quiz", column);
    screen->orvelle = &entry;
    HomePageManager::OnOrvelleQuizzEnableChecked.Invoke(false);
    EXPECT_FALSE(entry.IsActiveSelf());
    HomePageManager::OnOrvelleQuizzEnableChecked.Invoke(true);
    EXPECT_TRUE(entry.IsActiveSelf());
}

// The opener only records addresses, so a tap on the bar opens no real browser and the tests can
// read what was asked for.
struct HeadbandTest : HomePageTest {
    std::shared_ptr<Engine::RecordingUrlOpener> opener = std::make_shared<Engine::RecordingUrlOpener>();
    Home::InfoBar* bar = nullptr;
    // This must be the same query the bar sends, filter included, or the prepared answer is never
    // found.
    const std::string headbands = Store.Collection("headband").WhereEqualTo("IsActive", true).Url();

    HeadbandTest() {
        app.harness.GetRuntime().SetService(
            std::make_shared<Engine::Application>(Engine::Application::Settings{}, opener));
    }
    // Every step here has its place: the answers are registered, the bar is built inactive, its
    // fields are filled, and only then is it switched on and the requests left to finish.
    void Start(FakeTransport::Response answer) {
        app.Respond(headbands, std::move(answer));
        // The icon request succeeds but carries no picture, so each headband that names this icon
        // also goes through the fallback.
        app.Respond("http://catalogue.test/media/icon.png", {.body = "not a picture"});
        Engine::Scene& scene = *app.harness.GetRuntime().GetScenes().GetByName("Main");
        SceneObject& o = scene.CreateObject("Headband", std::make_unique<Engine::RectTransform>());
        // Switched off so that the bar does not start before its label, icon, button and scan tab
        // are set.
        o.SetActive(false);
        bar = &o.AddComponent<Home::InfoBar>();
        bar->label = &Engine::RectTransform::CreateObject("Label", &o).AddComponent<Engine::Text>();
        bar->icon = &o.AddComponent<Engine::Image>();
        bar->button = &o.AddComponent<Engine::Button>();
        // The scene has one tab item for each tab; the bar needs the one whose screen is Search.
        // If none matched, scanTab would not be set here.
        for (auto* item : Engine::FindObjectsOfType<Gui::Components::TabBar::TabBarItem>())
            if (item->relatedScreenKey == "Search") bar->scanTab = item;
        o.SetActive(true);
        app.Settle();
    }
    // Text and address go into the JSON as they are, so a quote or backslash in either would break
    // the document.
    std::string Band(const char* text, const char* url) const {
        return std::string(
                   R"({"id": "x", "fields": {"ImageUrl": "http://catalogue.test/media/icon.png", "Url": ")") +
               url + R"(", "Text": ")" + text + R"(", "IsActive": true}})";
    }
};

TEST_F(HeadbandTest, TheLastActiveHeadbandSetsTheTextAndLink) {
    // Both headbands are active, so the order of the answer decides: the second one gives the text
    // as well as the link.
    Start({.body =
               Documents(Band("Premier", "https://a.test/") + "," + Band("Second", "https://b.test/foire"))});
    EXPECT_EQ(bar->label->GetText(), "Second");
    bar->button->OnClick().Invoke();
    EXPECT_EQ(opener->Opened(), std::vector<std::string>{"https://b.test/foire"});
    EXPECT_TRUE(app.harness.Log().Contains("not a picture", Engine::LogLevel::Warning))
        << "an icon that is not a picture keeps the authored one";
}

TEST_F(HeadbandTest, ALinkThatIsNotAWebAddressOrNoneIsNotOpened) {
    // Each pass builds a further bar and `bar` points to the newest, which is the one tapped. The
    // opener is shared by the passes, so a single address opened at any point fails the rest.
    for (const char* url : {"", "javascript:alert(1)", "file:///etc/passwd"}) {
        Start({.body = Documents(Band("Bandeau", url))});
        bar->button->OnClick().Invoke();
        EXPECT_TRUE(opener->Opened().empty()) << url;
    }
}

TEST_F(HeadbandTest, WithoutAHeadbandATapOpensTheScanner) {
    // An empty list means there is no link to follow, so the tap goes to the tab item instead.
    Start({.body = Documents("")});
    ASSERT_NE(bar->scanTab, nullptr);
    bar->button->OnClick().Invoke();
    app.Settle();
    EXPECT_TRUE(app.screens["Search"]->IsDisplay()) << "the tab item given as the scanner's";
}

} // namespace
