/*
 * Checks that the history and the ratings survive a restart and stay within their limits, then how
 * a rating is drawn as stars and entered in its dialog. The storage tests build a manager over a
 * data folder and a preferences store, change it, drop the whole runtime with Restart and build
 * another manager to see what was kept. The history goes to a file in the folder, the ratings to
 * one entry of the preferences. The star and dialog tests use a single runtime and set a
 * component's fields while the scene is being built, before the first step.
 */
#include "app/api/Managers/WineManager.h"
#include "app/api/Models/WineServices.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Components/RateStar.h"
#include "app/gui/Screen/MainScene/RatingScreen.h"
#include "app/lists/History/HistoryManager.h"
#include "app/lists/Rating/RateStarsContainer.h"
#include "app/lists/Rating/RatingActions.h"
#include "app/lists/Rating/RatingManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/FrenchCulture.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

using Engine::SceneObject;
using History::HistoryManager;
using Rating::RatingManager;

// A data folder and a preferences store that outlive the runs made over them: each run is a fresh runtime,
// as a restart of the app.
struct UserListsTest : ::testing::Test {
    // Members are destroyed in reverse order, so the harness, declared last, goes before the
    // folder and the preferences that its runtime uses.
    Testing::TempFolder folder;
    std::shared_ptr<Engine::MemoryPreferences> preferences = std::make_shared<Engine::MemoryPreferences>();
    std::unique_ptr<Testing::Harness> harness;

    UserListsTest() { Restart(); }
    // The old runtime is destroyed before the new one is made; a plain assignment would build the
    // second while the first was still alive. Both services are set here, before any manager
    // exists to read from them. References and pointers from Manager are dead after this call.
    void Restart() {
        harness.reset();
        harness = std::make_unique<Testing::Harness>();
        Engine::Application::Settings settings;
        settings.dataDir = folder.Path().string();
        harness->GetRuntime().SetService(std::make_shared<Engine::Application>(settings));
        harness->GetRuntime().SetService<Engine::Preferences>(preferences);
    }
    // Builds a scene holding one manager and steps once before handing it out. The limit is set
    // inside the build callback, ahead of that step, so that it already applies when stored data
    // is read. The constexpr test is needed because a manager with no maxHistoryCount would not
    // compile otherwise.
    template <class T> T& Manager(int maxHistory = 50) {
        T* made = nullptr;
        harness->BuildScene("Main", [&](Engine::Scene& scene) {
            made = &scene.CreateObject("Manager").AddComponent<T>();
            if constexpr (std::is_same_v<T, HistoryManager>) made->maxHistoryCount = maxHistory;
        });
        harness->Step();
        return *made;
    }
};

TEST_F(UserListsTest, TheHistoryKeepsTheLatestFiftyMostRecentFirst) {
    auto& history = Manager<HistoryManager>();
    std::vector<std::vector<std::string>> told;
    history.onHistoryListChanged.Add([&](const std::vector<std::string>& list) { told.push_back(list); });
    // With room for 50, adding 1 to 52 pushes out 1 and 2, which leaves 52 at the front and 3 at
    // the back.
    for (int i = 1; i <= 52; ++i) history.AddWineToHistory(std::to_string(i));
    EXPECT_EQ(history.HistoryCount(), 50);
    EXPECT_EQ(history.HistoryList().front(), "52");
    EXPECT_EQ(history.HistoryList().back(), "3") << "the two oldest went";
    // 10 is still among the fifty, so it moves to the front and 52 becomes second; a plain
    // insertion would have pushed 3 out.
    history.AddWineToHistory("10");
    EXPECT_EQ(history.HistoryCount(), 50) << "seen again: moved, not added";
    EXPECT_EQ(history.HistoryList()[0], "10");
    EXPECT_EQ(history.HistoryList()[1], "52");
    // One call per addition: 52 from the loop and one for the move of 10.
    EXPECT_EQ(told.size(), 53u);
    EXPECT_EQ(told.back(), history.HistoryList());
    history.RemoveWineFromHistory("not there");
    EXPECT_EQ(history.HistoryCount(), 50);

    // A copy, since the manager that owns the list is destroyed by the restart on the next line.
    const auto before = history.HistoryList();
    Restart();
    EXPECT_EQ(Manager<HistoryManager>().HistoryList(), before) << "the same order after a restart";
}

TEST_F(UserListsTest, AHistoryFileWithRepeatsOrTooManyWinesIsMadeSound) {
    {
        // The inner block ends the life of this reference before Restart destroys the manager
        // behind it. With a limit of 100 the 80 wines are kept, giving a file longer than the next
        // run allows.
        auto& history = Manager<HistoryManager>(100);
        for (int i = 1; i <= 80; ++i) history.AddWineToHistory(std::to_string(i));
    }
    Restart();
    auto& history = Manager<HistoryManager>(50);
    EXPECT_EQ(history.HistoryCount(), 50) << "a file of a larger limit is cut to this one";
    // The cut takes the old end: of 80 wines, 80 down to 31 remain.
    EXPECT_EQ(history.HistoryList().front(), "80");
    // 80 is already first, so adding it again must not make a second entry, and reading the file
    // back must not append to what is in memory.
    history.AddWineToHistory("80");
    history.ReloadData();
    EXPECT_EQ(history.HistoryCount(), 50);

    std::ofstream(folder.Path() / "history.json", std::ios::trunc) << "\x00\x01 not a record";
    Restart();
    EXPECT_EQ(Manager<HistoryManager>().HistoryCount(), 0) << "an unreadable file gives an empty history";
}

TEST_F(UserListsTest, RatingsAreKeptByWineIdAcrossARestart) {
    // A pointer and not a reference, because it has to be aimed at the new manager after the
    // restart.
    auto* ratings = &Manager<RatingManager>();
    std::vector<int> changed;
    ratings->onRatingChanged.Add([&](int id) { changed.push_back(id); });
    // Pairs of the value given and the value kept: ratings are held between 0 and 10, so 12
    // becomes 10 and -3 becomes 0.
    const std::pair<float, float> cases[] = {{0, 0}, {10, 10}, {7, 7}, {12, 10}, {-3, 0}};
    for (const auto& [given, kept] : cases) {
        ratings->RateWine(4, given);
        EXPECT_EQ(ratings->GetRate(4), kept) << given;
    }
    // The rating is already 0 from the -3 case, so the value alone would not show that this call
    // was ignored. The list of changes further down does, as it has no entry for it.
    ratings->RateWine(4, std::nanf(""));
    EXPECT_EQ(ratings->GetRate(4), 0) << "not a number: the rating stays";
    ratings->RateWine(9, 7);
    // -1 stands for no rating and is kept apart from 0, which a user can give.
    EXPECT_EQ(ratings->GetRate(5), -1) << "never rated";
    ratings->RemoveRate(5);
    EXPECT_TRUE(harness->Log().Contains("No rate found on this wine", Engine::LogLevel::Error));
    // Five entries for the five cases on wine 4 and one for wine 9. Neither the value that is not
    // a number nor the failed removal is announced.
    EXPECT_EQ(changed, (std::vector<int>{4, 4, 4, 4, 4, 9}));

    const auto records =
        Managers::WineManager::ParsedSearchWineResult(R"([{"id": 9}, {"id": 9}, {"id": 5}])");
    EXPECT_TRUE(records[0]->IsRated());
    EXPECT_EQ(records[1]->GetRate(), 7) << "two records of one wine share its rating";
    EXPECT_FALSE(records[2]->IsRated());

    Restart();
    ratings = &Manager<RatingManager>();
    EXPECT_EQ(ratings->GetRate(4), 0) << "a rating of 0 is a rating";
    EXPECT_EQ(ratings->GetRate(9), 7);
    // Each rating is stored as a JSON string inside the array, not as an object, which is why its
    // quotes are escaped.
    EXPECT_EQ(preferences->GetString(Static::AppData::RatingDataPrefKey),
              R"({"data":["{\"wineId\":4,\"amount\":0}","{\"wineId\":9,\"amount\":7}"]})");
}

TEST_F(UserListsTest, StoredRatingsThatDoNotReadAreLeftOut) {
    // Each entry is judged alone: in the fourth case "oops" and the record with no amount are
    // dropped, while wine 1 keeps 4 and wine 3 has its 25 brought down to 10. When a wine appears
    // twice the later record wins, 6 over 4.
    const std::pair<const char*, std::map<int, float>> cases[] = {
        {"", {}},
        {"not json", {}},
        {R"({"data": "x"})", {}},
        {R"({"data": ["{\"wineId\":1,\"amount\":4}", "oops", "{\"wineId\":2}", "{\"wineId\":3,\"amount\":25}"]})",
         {{1, 4}, {3, 10}}},
        {R"({"data": ["{\"wineId\":1,\"amount\":4}", "{\"wineId\":1,\"amount\":6}"]})", {{1, 6}}},
        {R"({"data": ["{\"wineId\":99999999999,\"amount\":4}", "{\"wineId\":\"7\",\"amount\":4}"]})", {}},
    };
    for (const auto& [stored, expected] : cases) {
        // Set before the restart, because the new manager is the one that reads it; the store
        // itself outlives the runtime.
        preferences->SetString(Static::AppData::RatingDataPrefKey, stored);
        Restart();
        auto& ratings = Manager<RatingManager>();
        for (int id = 1; id <= 3; ++id) {
            const auto found = expected.find(id);
            EXPECT_EQ(ratings.GetRate(id), found == expected.end() ? -1 : found->second)
                << stored << " id " << id;
        }
    }
}

// Five stars of a row, each an image filled from the left.
struct StarRowTest : ::testing::Test {
    Testing::Harness harness;
    Rating::RateStarsContainer* row = nullptr;

    StarRowTest() {
        harness.BuildScene("Main", [&](Engine::Scene& scene) {
            SceneObject& o = scene.CreateObject("Stars", std::make_unique<Engine::RectTransform>());
            row = &o.AddComponent<Rating::RateStarsContainer>();
            row->starCount = 5;
            // The row makes its own stars from this template, so it must be set before the step
            // that follows the build. Each star gets its image linked here, and Fills reads
            // through that link.
            row->starTemplate = Engine::Template(
                "Star",
                [](SceneObject& star) {
                    auto& image = star.AddComponent<Engine::Image>();
                    image.SetType(Engine::Image::Type::Filled);
                    star.AddComponent<Gui::Components::RateStar>().imageToFill = &image;
                },
                [] { return std::make_unique<Engine::RectTransform>(); });
        });
        harness.Step();
    }
    std::vector<float> Fills() const {
        std::vector<float> fills;
        for (const auto& star : row->Stars()) fills.push_back(star->imageToFill->GetFillAmount());
        return fills;
    }
};

TEST_F(StarRowTest, AnyAmountFillsWholeStarsThenPartOfOne) {
    ASSERT_EQ(row->Stars().size(), 5u);
    // The amount is scaled to five stars: 7 of 10 is 3.5, so three full stars, one half and one
    // empty. Amounts outside the range stop at an empty or a full row, and a maximum of 0 or an
    // amount that is not a number gives an empty one. The partial fills used, 0.5 and 0.25, are
    // exact in binary, which lets the vectors be compared for equality.
    const std::pair<std::pair<float, float>, std::vector<float>> cases[] = {
        {{7, 10}, {1, 1, 1, 0.5f, 0}},
        {{4.5f, 5}, {1, 1, 1, 1, 0.5f}},
        {{3.25f, 5}, {1, 1, 1, 0.25f, 0}},
        {{0, 10}, {0, 0, 0, 0, 0}},
        {{12, 10}, {1, 1, 1, 1, 1}},
        {{-1, 10}, {0, 0, 0, 0, 0}},
        {{std::nanf(""), 10}, {0, 0, 0, 0, 0}},
        {{3, 0}, {0, 0, 0, 0, 0}},
    };
    for (const auto& [amount, fills] : cases) {
        row->SetAmount(amount.first, amount.second, false);
        EXPECT_EQ(Fills(), fills) << amount.first << " of " << amount.second;
    }
}

TEST_F(StarRowTest, StarsAlreadyThereAreKeptAtTheirCount) {
    SceneObject& again = Engine::Instantiate(Engine::Template(
        "Row",
        [&](SceneObject& o) {
            // The stars are in place before the container is added and no starTemplate is given,
            // so the container has to take up these five. The child count shows that none were
            // added beside them.
            for (int i = 0; i < 5; ++i) {
                SceneObject& star = Engine::RectTransform::CreateObject("Star", &o);
                star.AddComponent<Gui::Components::RateStar>();
            }
            o.AddComponent<Rating::RateStarsContainer>().starCount = 5;
        },
        [] { return std::make_unique<Engine::RectTransform>(); }))[0];
    EXPECT_EQ(again.GetComponent<Rating::RateStarsContainer>()->Stars().size(), 5u);
    EXPECT_EQ(again.GetChildCount(), 5u);
}

TEST(RatingScreenTest, TheDialogShowsHalfTheSliderOutOfFive) {
    Testing::Harness harness;
    // French number format, for the decimal comma in "3,5/5".
    Testing::FrenchCulture french;
    harness.GetRuntime().SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
    Gui::Screen::MainScene::RatingScreen* screen = nullptr;
    RatingManager* ratings = nullptr;
    harness.BuildScene("Main", [&](Engine::Scene& scene) {
        ratings = &scene.CreateObject("Ratings").AddComponent<RatingManager>();
        SceneObject& root = scene.CreateObject("Rating", std::make_unique<Engine::RectTransform>());
        root.AddComponent<Engine::Canvas>();
        screen = &root.AddComponent<Gui::Screen::MainScene::RatingScreen>();
        screen->key = "Rating";
        screen->transitionType = Gui::Screen::Base::TransitionType::Fade;
        const auto text = [&](const char* name) {
            return &Engine::RectTransform::CreateObject(name, &root).AddComponent<Engine::Text>();
        };
        screen->ratingText = text("Value");
        screen->submitRateButtonText = text("Submit");
        screen->submitRateButton =
            &Engine::RectTransform::CreateObject("Button", &root).AddComponent<Engine::Button>();
        auto& slider = Engine::RectTransform::CreateObject("Slider", &root).AddComponent<Engine::Slider>();
        slider.SetMaxValue(10);
        slider.SetWholeNumbers(true);
        screen->ratingSlider = &slider;
    });
    harness.Step();
    // The dialog needs its wine before it is shown. This one has no rating, and it opens at 0/5
    // instead of showing the -1 that stands for none.
    screen->Setup(Managers::WineManager::ParsedSearchWineResult(R"([{"id": 21}])")[0]);
    screen->Display(true);
    EXPECT_EQ(screen->ratingText->GetText(), "0/5");
    EXPECT_EQ(screen->submitRateButtonText->GetText(), "Valider ma note de 0/5");
    // The slider moves in whole steps from 0 to 10 and the text shows half of it, so 7 reads 3,5
    // and 8 reads 4 with no decimals.
    const std::pair<float, const char*> cases[] = {
        {7, "3,5/5"}, {8, "4/5"}, {1, "0,5/5"}, {10, "5/5"}, {0, "0/5"}};
    for (const auto& [value, shown] : cases) {
        screen->ratingSlider->SetValue(value);
        EXPECT_EQ(screen->ratingText->GetText(), shown) << value;
        EXPECT_EQ(screen->submitRateButtonText->GetText(), std::string("Valider ma note de ") + shown);
    }
    screen->ratingSlider->SetValue(7);
    screen->submitRateButton->OnClick().Invoke();
    // What is stored is the slider's 7, not the 3,5 on the screen.
    EXPECT_EQ(ratings->GetRate(21), 7);
    EXPECT_FALSE(screen->IsDisplay()) << "closed at once";
    screen->Display(true);
    EXPECT_EQ(screen->ratingSlider->GetValue(), 7) << "opened again on the rated wine";
    EXPECT_EQ(screen->ratingText->GetText(), "3,5/5");

    // Adds up the ids heard, so 21 means one call for wine 21; a second call would give 42.
    int opened = 0;
    Rating::RatingActions::Current().onRatingChanged.Add(*ratings, [&](int id) { opened += id; });
    ratings->RateWine(21, 3);
    EXPECT_EQ(opened, 21) << "the sheet's hook hears of the change";
}

} // namespace
