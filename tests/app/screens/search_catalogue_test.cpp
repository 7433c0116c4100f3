// The search tab against the local backend executable and its sample catalogue: what each kind of
// search gives. The expected counts are the sample catalogue's; they all live in the table below.
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Static/AppData.h"
#include "app/screens/Search/CustomSearchModule.h"
#include "app/screens/Search/Filters/DoubleSlider.h"
#include "app/screens/Search/Filters/SearchFilterManager.h"
#include "app/screens/Search/Filters/ToggleChip.h"
#include "app/screens/Search/SearchScreen.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/app/LocalBackend.h"
#include "tests/support/app/SearchPage.h"

#include <gtest/gtest.h>

namespace {

using Modules::SearchModule::Scripts::Base::SearchState;

// One backend process serves the whole suite, while the harness and the page are built anew for
// each test.
struct SearchCatalogueTest : ::testing::Test {
    static inline std::unique_ptr<Testing::LocalBackend> backend;
    Testing::Harness harness;
    Testing::SearchPage page;

    static void SetUpTestSuite() { backend = std::make_unique<Testing::LocalBackend>(); }
    static void TearDownTestSuite() { backend.reset(); }

    // The port is checked first because the addresses below are rewritten with it. Settings and
    // preferences are in place before the scene is built, so its objects find them from the start.
    void SetUp() override {
        ASSERT_GT(backend->Port(), 0) << "the backend did not start";
        auto settings = Static::AppSettings::Load(std::string(ZEV21_SOURCE_DIR) + "/config/app.json");
        // Going through pointers changes the fields of settings itself; the rest of the app's own
        // configuration stays as loaded.
        for (std::string* url : {&settings.ApiBaseUrl, &settings.ServerBasePath, &settings.ProbeUrl})
            *url = backend->OnPort(*url);
        Static::AppData::SetSettings(settings);
        harness.GetRuntime().SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
        harness.BuildScene("Main", [&](Engine::Scene& scene) { page.Build(scene); });
        ASSERT_TRUE(RunUntil([&] { return page.connection->IsConnected(); }));
        page.screen->Display(true);
        harness.Step(2);
    }
    // AppData is static and outlives the fixture, so without this the next test in the process
    // would inherit the backend's addresses.
    void TearDown() override { Static::AppData::SetSettings({}); }

    // Answers come from a separate process in real time, so the tests wait for a condition and not
    // for a fixed number of steps.
    bool RunUntil(const std::function<bool()>& done) { return harness.RunUntil(done); }
};

// One table for the whole catalogue: a text typed and submitted, chips on, a price range; and the number
// of wines the sample catalogue gives for it (0 shows the no-result block).
TEST_F(SearchCatalogueTest, EachKindOfSearchGivesItsCountOnTheSampleCatalogue) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> chips;
        int low, high; // the price range; 0..150 is unset
        std::size_t results;
        std::string extra = {}; // a fragment of a chip the content does not have
    };
    // Several rows are meant as pairs: both spellings of the Rhône appellation expect 20, and the
    // range 12..10 expects the same 50 as 10..12.
    const std::vector<Case> cases = {
        {"unaccented appellation", "cote du rhone", {}, 0, 150, 20},
        {"accented appellation", "Côtes-du-Rhône", {}, 0, 150, 20},
        {"capitals with accents", "CHÂTEAU", {}, 0, 150, 88},
        {"two words", "saint emilion", {}, 0, 150, 15},
        {"a chip alone", "", {"Bourgogne"}, 0, 150, 71},
        {"a price range alone", "", {}, 10, 12, 50},
        {"chips, range and text together", "domaine", {"Rouge", "Bordeaux"}, 5, 20, 13},
        {"quotes, percent and ampersand", "l'\"or\" 100% & co", {}, 0, 150, 0},
        {"a text that matches nothing", "zzyzx", {}, 0, 150, 0},
        {"ten thousand characters", std::string(10000, 'x'), {}, 0, 150, 0},
        {"an emoji alone is a word no wine has", "🍷", {}, 0, 150, 0},
        {"a right-to-left text", "نبيذ أحمر", {}, 0, 150, 0},
        {"a chip whose key the server does not know", "", {}, 0, 150, 800, "&millesimeRare=true"},
        {"a price range the server reads upside down", "", {}, 0, 150, 50, "&prixVente[between]=12..10"},
    };
    auto& keyboard = harness.GetRuntime().Service<Engine::KeyboardFocus>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& filters = page.Filters();
        // The rows share one screen, so the chips and prices of the previous row have to go first.
        filters.ResetFilters(false);
        for (const auto& title : c.chips)
            if (auto* chip = page.Chip(title)) chip->GetToggle()->SetOn(true);
        // Each row has low at or below high, so neither handle is stopped by the other.
        filters.priceSlider->maxSlider->SetValue(float(c.high));
        filters.priceSlider->minSlider->SetValue(float(c.low));
        // Hiding and showing the module again gives an empty, focused field; the text fed below
        // goes to whatever has the focus.
        page.screen->HideSearchModule();
        page.screen->DisplaySearchModule();
        keyboard.FeedText(c.text);
        filters.ApplyFilters(false);
        // The query is set by hand so that the row's extra can follow the filter part; with no
        // extra it is the filter part alone.
        page.Module().SetSearchQuery(filters.RequestFilter() + c.extra);
        page.Module().Search();
        // Result is also the state of a search that found nothing, so the rows expecting 0 end
        // their wait here too.
        ASSERT_TRUE(RunUntil([&] { return page.Module().GetState() == SearchState::Result; }));
        EXPECT_EQ(page.ResultCount(), c.results);
        // This works both ways: the block must show for 0 and must stay hidden for any other
        // count.
        EXPECT_EQ(page.NoResultShown(), c.results == 0);
    }
}

} // namespace
