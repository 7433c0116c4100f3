/*
 * Runs the search tab over a scripted transport and checks which requests it sends, which state it
 * reaches and what it keeps as history. A test scripts its answers first, then types, presses keys
 * or calls the screen, and lets simulated time pass before it looks at the result. The transport
 * records the requests in order, so their number counts as much as their text. A delay on an
 * answer lets an older one arrive after a newer one, and an address without a script gives a 404.
 */
#include "app/screens/Search/CustomSearchModule.h"
#include "app/screens/Search/Filters/DoubleSlider.h"
#include "app/screens/Search/Filters/SearchFilterManager.h"
#include "app/screens/Search/Filters/ToggleChip.h"
#include "app/screens/Search/SearchHistoric.h"
#include "app/screens/Search/SearchScreen.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/app/SearchPage.h"

#include <gtest/gtest.h>

namespace {

using Engine::Net::FakeTransport;
using Modules::SearchModule::Scripts::Base::SearchState;
using Testing::CatalogueFixture;

// The question mark is part of the prefix, so parameters are appended directly.
const std::string Wines = std::string(CatalogueFixture::ApiBaseUrl) + "wines?";

// Builds the exact address expected, by plain joining: the text must already be escaped, and a
// filter must begin with its own ampersand. TextUrl("ch", 25) ends in
// "wines?customSearch=ch&itemsPerPage=25&idVantor=ZEV21". Suggestions ask for 25 items and
// submitted searches for 800, which is how the tests tell them apart.
std::string TextUrl(const std::string& text, int items, const std::string& filter = "") {
    return Wines + "customSearch=" + text + filter + "&itemsPerPage=" + std::to_string(items) +
           "&idVantor=ZEV21";
}

// A JSON array of wines named "<prefix> 1" .. "<prefix> n".
std::string Answer(const std::string& prefix, int count) {
    // Answer("Chablis", 2) gives ids 1 and 2, eans 3760000000101 and 3760000000102, and the names
    // "Chablis 1" and "Chablis 2". The ean keeps its 13 digits up to a count of 899, and a count
    // of 0 gives an empty array. The prefix is not escaped, so it must hold no quotes.
    std::string body = "[";
    for (int i = 1; i <= count; ++i)
        body += (i > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(i) + ",\"ean\":\"3760000000" +
                std::to_string(100 + i) + "\",\"libelle\":\"" + prefix + " " + std::to_string(i) + "\"}";
    return body + "]";
}

// The search tab of the app over a scripted catalogue, shown and with its module open.
class SearchScreenTest : public ::testing::Test, public CatalogueFixture {
protected:
    // The fixture keeps its own pointer to the store, so a test can read what the screen saved or
    // put a broken value there.
    std::shared_ptr<Engine::MemoryPreferences> preferences = std::make_shared<Engine::MemoryPreferences>();
    Testing::SearchPage page;

    // The probe's answer is scripted before the scene is built, so the connection check finds the
    // app online. The screen is shown before its module is opened, and each test starts with that
    // module open.
    void SetUp() override {
        Respond(ProbeUrl, Testing::CatalogueScene::Online());
        harness.GetRuntime().SetService<Engine::Preferences>(preferences);
        harness.BuildScene("Main", [&](Engine::Scene& scene) { page.Build(scene); });
        Settle();
        page.screen->Display(true);
        Settle();
        page.screen->DisplaySearchModule();
        Settle(1);
    }
    // Text goes to the focused field and is added to what it already holds: "ch" followed by "a"
    // makes "cha". Use SetText to replace the whole text.
    void Type(const std::string& text) {
        Keyboard().FeedText(text);
        harness.Step();
    }
    void Press(Engine::Key key) {
        Keyboard().FeedKey(key);
        harness.Step();
    }
    Engine::KeyboardFocus& Keyboard() { return harness.GetRuntime().Service<Engine::KeyboardFocus>(); }
    // Gives the addresses that begin with the prefix, in the order sent; rfind from position 0 can
    // match only at the start.
    std::vector<std::string> SentTo(const std::string& prefix) const {
        std::vector<std::string> urls;
        for (const auto& sent : fake->Sent())
            if (sent.url.rfind(prefix, 0) == 0) urls.push_back(sent.url);
        return urls;
    }
    Modules::SearchModule::Scripts::Custom::CustomSearchModule& Module() { return page.Module(); }
};

TEST_F(SearchScreenTest, SuggestionsAreAskedOnceHalfASecondAfterTheLastChangeFromTwoCharactersOn) {
    struct Keystroke {
        std::string text;
        double waitAfter;
    };
    struct Case {
        const char* name;
        std::vector<Keystroke> keys;
        std::vector<std::string> asked; // suggestion requests, in order
        SearchState state;
    };
    // The pause restarts with each change: in the "chat" row the gaps of 0.1, 0.3 and 0.3 add up
    // to 0.7 seconds, yet no single one reaches half a second, so only the last wait of 0.6 leads
    // to a request. The "é" row guards against counting bytes, since that letter takes two in
    // UTF-8. The 0.4 row shows that the state follows the text at once, before any request.
    const std::vector<Case> cases = {
        {"one character asks nothing", {{"c", 2}}, {}, SearchState::FocusEmpty},
        {"two characters ask after the pause",
         {{"c", 0.1}, {"h", 0.6}},
         {TextUrl("ch", 25)},
         SearchState::FocusTyping},
        {"typing within the pause asks once for the last text",
         {{"c", 0.1}, {"h", 0.3}, {"a", 0.3}, {"t", 0.6}},
         {TextUrl("chat", 25)},
         SearchState::FocusTyping},
        {"not before the pause is over", {{"ch", 0.4}}, {}, SearchState::FocusTyping},
        {"blanks do not count", {{"  ", 1}}, {}, SearchState::FocusEmpty},
        {"an accented letter is one character", {{"é", 1}}, {}, SearchState::FocusEmpty},
        {"accents are dropped from the request",
         {{"Côte", 0.6}},
         {TextUrl("Cote", 25)},
         SearchState::FocusTyping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.screen->HideSearchModule();
        page.screen->DisplaySearchModule();
        ASSERT_TRUE(page.Field().IsFocused());
        // The record of requests keeps growing from row to row, so only the entries from this
        // index on belong to the current one.
        const std::size_t before = fake->Sent().size();
        for (const Keystroke& key : c.keys) {
            Type(key.text);
            harness.Advance(key.waitAfter);
        }
        std::vector<std::string> asked;
        for (std::size_t i = before; i < fake->Sent().size(); ++i) asked.push_back(fake->Sent()[i].url);
        // The comparison covers every request since the row began, so an extra one of any kind
        // fails it too.
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(Module().GetState(), c.state);
        // Either the history or the suggestions show in these two states, not both.
        EXPECT_EQ(Module().historicContainer->IsActiveSelf(), c.state == SearchState::FocusEmpty);
        EXPECT_EQ(Module().autoCompletionContainer->IsActiveSelf(), c.state == SearchState::FocusTyping);
    }
}

// The request for "ch" leaves about 0.5 seconds in and is answered two seconds later, at about
// 2.5. The one for "cha" leaves at about 1.1 and is answered first, so the late answer finds newer
// suggestions in place.
TEST_F(SearchScreenTest, ASuggestionAnswerForAnOlderTextIsDroppedAndAFailureHidesTheSuggestions) {
    Respond(TextUrl("ch", 25), {.body = Answer("Chablis", 3), .delay = 2});
    Respond(TextUrl("cha", 25), {.body = Answer("Chateau", 25)});
    Type("ch");
    harness.Advance(0.6);
    Type("a");
    harness.Advance(0.6);
    ASSERT_EQ(Module().GetSuggestions().size(), 25u);
    harness.Advance(3); // the answer for "ch" arrives now
    const auto shown = Module().GetSuggestions();
    ASSERT_EQ(shown.size(), 25u);
    EXPECT_EQ(shown.front(), "Chateau 1");

    // The 25 suggestions for "cha" are still there when this request fails; they must go, as they
    // do not belong to "chat".
    Respond(TextUrl("chat", 25), FakeTransport::Failure(Engine::Net::NetworkError::NoConnection));
    Type("t");
    harness.Advance(0.6);
    EXPECT_TRUE(Module().GetSuggestions().empty());
    EXPECT_FALSE(Module().AutoCompletionGuiList->GetSceneObject().IsActiveSelf());
}

TEST_F(SearchScreenTest, TheLastSubmittedSearchWinsAndAFailedOneShowsTheNoResultBlock) {
    // The two-second delay keeps the first search pending, which makes the Searching state visible
    // and lets the second answer overtake it.
    Respond(TextUrl("bordeaux", 800), {.body = Answer("Bordeaux", 12), .delay = 2});
    Respond(TextUrl("chablis", 800), {.body = Answer("Chablis", 4)});
    Type("bordeaux");
    Press(Engine::Key::Enter);
    EXPECT_EQ(Module().GetState(), SearchState::Searching);
    EXPECT_TRUE(Module().searchingContainer->IsActiveSelf());
    // Enter acts on the focused field, so the focus is taken back before the second text is
    // submitted.
    page.Field().Focus();
    page.Field().SetText("chablis");
    Press(Engine::Key::Enter);
    Settle();
    EXPECT_EQ(page.ResultCount(), 4u);
    // Three seconds go past the delay of two, so the answer for "bordeaux" has arrived by the next
    // check.
    harness.Advance(3);
    ASSERT_EQ(page.ResultCount(), 4u) << "the older answer came last and was dropped";
    EXPECT_EQ(page.ResultNames().front(), "Chablis 1");
    EXPECT_FALSE(page.NoResultShown());
    // A text is recorded when it is submitted, not when its answer is shown: "bordeaux" is kept
    // although its results were dropped.
    EXPECT_EQ(Module().searchHistoric.historicList, (std::vector<std::string>{"bordeaux", "chablis"}));

    // A result opens the wine sheet with that wine.
    auto* view = Module().resultLoopContainer->GetComponentInChildren<Engine::RecyclingScrollView>(true);
    Settle(2);
    // Cells count from 0 and the scripted names from 1, so cell 1 is "Chablis 2".
    ASSERT_NE(view->GetCellAt(1), nullptr);
    view->GetCellAt(1)->GetComponent<Engine::Button>()->Click();
    ASSERT_TRUE(page.wineScreen->wine);
    EXPECT_EQ(page.wineScreen->wine->GetDisplayName(), "Chablis 2");

    Respond(TextUrl("pomerol", 800), FakeTransport::Failure(Engine::Net::NetworkError::NoConnection));
    page.Field().Focus();
    page.Field().SetText("pomerol");
    Press(Engine::Key::Enter);
    Settle();
    // A failed request must end in Result like an answered one, or the screen would stay on
    // Searching; the four wines found before are cleared as well.
    EXPECT_EQ(Module().GetState(), SearchState::Result);
    EXPECT_EQ(page.ResultCount(), 0u);
    EXPECT_TRUE(page.NoResultShown());
}

TEST_F(SearchScreenTest, ChipsAndThePriceRangeMakeTheFilterPartAndApplyingSearchesOnThemAlone) {
    auto& filters = page.Filters();
    auto& price = *filters.priceSlider.Get();
    struct Case {
        const char* name;
        std::vector<std::string> chips;
        float low, high;
        std::string filter;
    };
    // Chips come first, in the order of the panel, and the price range last. An end left at its
    // bound is still written once the other has moved, as in 30..150.
    const std::vector<Case> cases = {
        {"nothing on", {}, 0, 150, ""},
        {"two chips and a range",
         {"Rouge", "Bordeaux"},
         5,
         20,
         "&color=Rouge&region=Bordeaux&prixVente[between]=5..20"},
        {"chips in panel order, not click order", {"Bio", "Blanc"}, 0, 150, "&color=Blanc&pictoBio=true"},
        {"a range at its bounds adds nothing", {"Magnum"}, 0, 150, "&conditionnement=Magnum"},
        {"a raised minimum alone", {}, 30, 150, "&prixVente[between]=30..150"},
        {"a minimum pushed above the maximum stops at it", {}, 90, 40, "&prixVente[between]=40..40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        filters.ResetFilters(false);
        for (const auto& title : c.chips)
            if (auto* chip = page.Chip(title)) chip->GetToggle()->SetOn(true);
        // The maximum is set first because the last row depends on it: a minimum of 90 then meets
        // a maximum already at 40 and stops there, giving 40..40.
        price.maxSlider->SetValue(c.high);
        price.minSlider->SetValue(c.low);
        filters.BuildRequest();
        EXPECT_EQ(filters.RequestFilter(), c.filter);
    }

    // Applying with an empty field asks for the filters alone, and closes the panel.
    Respond(TextUrl("", 800, "&color=Rouge&prixVente[between]=5..20"), {.body = Answer("Rouge", 7)});
    filters.ResetFilters(false);
    page.Chip("Rouge")->GetToggle()->SetOn(true);
    price.minSlider->SetValue(5);
    price.maxSlider->SetValue(20);
    // The panel is opened first, so that finding it closed after ApplyFilters proves something.
    page.screen->DisplayFilters();
    filters.ApplyFilters(true);
    Settle();
    EXPECT_FALSE(page.screen->filtersContainer->IsActiveSelf());
    EXPECT_EQ(page.ResultCount(), 7u);
    // The price and the euro sign are joined by a no-break space; an ordinary space would not
    // compare equal.
    EXPECT_EQ(price.minLabel->GetText(), "5\u00A0€");
    EXPECT_TRUE(Module().searchHistoric.historicList.empty()) << "an empty text is no past search";

    // Showing the screen again starts with every filter off.
    page.screen->Display(false);
    harness.Advance(1);
    page.screen->Display(true);
    Settle();
    EXPECT_FALSE(page.Chip("Rouge")->IsOn());
    EXPECT_FALSE(price.IsSet());
    // The filter part of the last search must go along with the chips, or the next search would
    // still carry it.
    EXPECT_EQ(Module().searchQuery, "");
}

TEST_F(SearchScreenTest, HistoryIsDeduplicatedCappedShownWhenTheFieldIsEmptyAndKeptAcrossARestart) {
    Modules::SearchModule::Scripts::Data::SearchHistoric history;
    // The repeated "a1" keeps its first place and is not moved to the end. That leaves eleven
    // different texts for a cap of ten, so "a1", as the oldest, drops out when "k11" arrives. The
    // blank at the end is not added.
    for (const char* text : {"a1", "b2", "a1", "c3", "d4", "e5", "f6", "g7", "h8", "i9", "j10", "k11", " "})
        history.AddSearchText(text);
    EXPECT_EQ(history.historicList,
              (std::vector<std::string>{"b2", "c3", "d4", "e5", "f6", "g7", "h8", "i9", "j10", "k11"}));

    for (const char* text : {"margaux", "chablis", "margaux"}) {
        page.Field().Focus();
        page.Field().SetText(text);
        Press(Engine::Key::Enter);
    }
    Settle();
    const std::string stored = preferences->GetString("SearchHistoric21");
    // The whole stored string is compared, so renaming or reordering its keys fails here; the cap
    // is saved with the list.
    EXPECT_EQ(stored, R"({"maxSavedCount":10,"historicList":["margaux","chablis"]})");

    // Focused and empty: the history, and a click on it searches that text again.
    page.screen->HideSearchModule();
    page.screen->DisplaySearchModule();
    Settle();
    EXPECT_EQ(page.HistoryShown(), (std::vector<std::string>{"margaux", "chablis"}));
    // "chablis" was already searched above, so the click is measured by the growth of this count
    // and not by the mere presence of a request.
    const std::size_t before = SentTo(Wines + "customSearch=chablis").size();
    Module().OnHistoricItemClick("chablis");
    // No step is run after the click, so the request has to leave within the call itself.
    EXPECT_EQ(SentTo(Wines + "customSearch=chablis").size(), before + 1);
    EXPECT_EQ(page.Field().GetText(), "chablis");

    // An empty history never replaces the stored one; a new run reads it back.
    Modules::SearchModule::Scripts::Data::SearchHistoric empty;
    empty.SaveData();
    EXPECT_EQ(preferences->GetString("SearchHistoric21"), stored);
    Modules::SearchModule::Scripts::Data::SearchHistoric restarted;
    restarted.LoadHistoric();
    EXPECT_EQ(restarted.historicList, (std::vector<std::string>{"margaux", "chablis"}));
    // Unreadable stored text must lead to an empty history, not to an exception that would stop
    // the screen from opening.
    preferences->SetString("SearchHistoric21", "{not json");
    Modules::SearchModule::Scripts::Data::SearchHistoric broken;
    broken.LoadHistoric();
    EXPECT_TRUE(broken.historicList.empty());
}

// A prepared query replaces the customSearch parameter and stands after itemsPerPage, so TextUrl
// does not fit here. An empty query asks for 200 random wines instead.
TEST_F(SearchScreenTest, TheHomePagesPreparedQueryShowsItsResultsWithoutTouchingTheHistory) {
    Respond(Wines + "itemsPerPage=800&region=Bordeaux&idVantor=ZEV21", {.body = Answer("Bordeaux", 9)});
    Respond(Wines + "random&itemsPerPage=200&idVantor=ZEV21", {.body = Answer("Hasard", 200)});
    // SetUp left the tab open, so it is hidden first to arrive from another page.
    page.screen->Display(false);
    harness.Advance(1);
    page.screen->OpenSearch("region=Bordeaux");
    Settle();
    EXPECT_EQ(page.ResultCount(), 9u);
    EXPECT_FALSE(page.screen->searchEntryContainer->IsActiveSelf());
    EXPECT_FALSE(page.Field().IsFocused()) << "the keyboard would hide the results";
    EXPECT_TRUE(Module().searchHistoric.historicList.empty());
    // Checking the key as well as the list shows that nothing was written, not even an empty
    // history.
    EXPECT_FALSE(preferences->HasKey("SearchHistoric21"));

    page.screen->OpenSearch("");
    Settle();
    EXPECT_EQ(page.ResultCount(), 200u);
}

TEST_F(SearchScreenTest, OddTextsGiveARequestAndNeverStopTheScreen) {
    struct Case {
        const char* name;
        std::string typed;
        std::string expectedInUrl;
    };
    // The closing ampersand in each expected text shows that nothing follows the typed one. A bare
    // ampersand would start a new parameter, so it becomes %26, and the percent sign becomes %25.
    // The emoji is four bytes in UTF-8, hence four escaped groups. In the control character row,
    // 0x01, 0x1b and the tab vanish and "abc" remains.
    const std::vector<Case> cases = {
        {"quotes, percent and ampersand are escaped", "l'\"or\" 100% & co",
         "customSearch=l%27%22or%22%20100%25%20%26%20co&"},
        {"control characters are dropped", std::string("ab\x01\x1b\tc"), "customSearch=abc&"},
        {"emoji", "vin 🍷", "customSearch=vin%20%F0%9F%8D%B7&"},
        {"right-to-left text", "نبيذ", "customSearch=%D9%86%D8%A8%D9%8A%D8%B0&"},
        {"ten thousand characters", std::string(10000, 'x'), "customSearch=" + std::string(10000, 'x') + "&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.screen->HideSearchModule();
        page.screen->DisplaySearchModule();
        Type(c.typed);
        Press(Engine::Key::Enter);
        Settle();
        // Enter follows the typing at once, so the submitted search must be the last request, with
        // no late suggestion request behind it.
        const auto& last = fake->Sent().back().url;
        // The message is cut to 200 characters because the longest address has more than ten
        // thousand.
        EXPECT_NE(last.find(c.expectedInUrl), std::string::npos) << last.substr(0, 200);
        EXPECT_EQ(Module().GetState(), SearchState::Result); // the scripted catalogue knows none: 404
        EXPECT_TRUE(page.NoResultShown());
    }
}

} // namespace
