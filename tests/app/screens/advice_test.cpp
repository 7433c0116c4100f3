/*
 * Follows a wine advice from its JSON text to the screen. The first tests cover the word count,
 * the shortened answer and the parsing; the rotation tests then restart a manager against one set
 * of preferences to see which advice each day gives. The view tests build the home block and the
 * list in code. Manager and home block meet only through the static event OnDailyWineAdviceLoaded,
 * so a test can raise it without a manager, and a handler that refers to locals has to be removed
 * again.
 */
#include "app/content/WineAdviceContent.h"
#include "app/screens/Advice/UI_Advice.h"
#include "app/screens/Advice/UI_DailyAdvice.h"
#include "app/screens/Advice/WineAdvice.h"
#include "app/screens/Advice/WineAdviceManager.h"
#include "app/screens/Advice/WineAdviceScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/FrenchCulture.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Advice::WineAdvice;
using Advice::WineAdviceManager;
using Engine::Strings::DateTime;

// Joins the word with single spaces and none at the ends, so Words(3) is "mot mot mot" and
// Words(0) is empty.
std::string Words(int count, const char* word = "mot") {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::string(word);
    return text;
}

TEST(WineAdviceTest, AnAnswerOfMoreThan38WordsIsCutAfterThe38th) {
    struct Case {
        std::string answer;
        int words;
        std::string shortAnswer;
    };
    // The ellipsis is glued to the 38th word with no space between, and an answer of exactly 38
    // words gets it too.
    const std::string cut38 = Words(37) + " mot…";
    // Words are the pieces between single spaces, so a doubled or leading space adds an empty one:
    // "deux  espaces" counts 3. A short answer gets a space after each piece, hence the trailing
    // one. In the last case the 38th piece is the empty one, which leaves the ellipsis standing
    // alone after a space.
    const Case cases[] = {
        {Words(38), 38, cut38},
        {Words(39), 39, cut38},
        {"Servez frais.", 2, "Servez frais. "},
        {"deux  espaces", 3, "deux  espaces "},
        {" devant", 2, " devant "},
        {Words(36) + "  fin", 38, Words(36) + "  fin…"},
        {Words(37) + "  fin", 39, Words(37) + " …"},
    };
    for (const auto& c : cases) {
        const WineAdvice advice{"Question ?", c.answer};
        EXPECT_EQ(advice.AnswerWordCount(), c.words) << c.answer;
        EXPECT_EQ(advice.ShortAnswer(), c.shortAnswer) << c.answer;
    }
}

TEST(WineAdviceTest, TheContentFileListsCompleteAdvicesOnly) {
    // R2 has an empty question and Q3 no answer at all; both entries are dropped without spoiling
    // their neighbours, and the order is kept.
    const auto advices = Content::WineAdviceContent::Parse(
        R"({"advices": [{"question": "Q1 ?", "answer": "R1"}, {"question": "", "answer": "R2"},
                        {"question": "Q3 ?"}, {"question": "Q4 ?", "answer": "R4"}]})");
    EXPECT_EQ(advices, (std::vector<WineAdvice>{{"Q1 ?", "R1"}, {"Q4 ?", "R4"}}));
    // Empty text, a wrong top level, a wrong type for the list and broken JSON all end as an empty
    // list, not as an exception.
    for (const char* bad : {"", "[]", "{\"advices\": 3}", "not json"})
        EXPECT_TRUE(Content::WineAdviceContent::Parse(bad).empty()) << bad;
    EXPECT_TRUE(Content::WineAdviceContent::Load("/no/such/advices.json").empty());
}

TEST(WineAdviceTest, TheShippedAdvicesAreManyAndSomeAreLong) {
    const auto advices = Content::WineAdviceContent::Load(std::string(ZEV21_SOURCE_DIR) + "/assets/content/" +
                                                          Content::WineAdviceContent::FileName);
    EXPECT_GE(advices.size(), 30u);
    // The comparison is strict: an answer of exactly maxWord words does not count as long.
    const auto longOnes = std::count_if(advices.begin(), advices.end(), [](const auto& a) {
        return a.AnswerWordCount() > WineAdvice::maxWord;
    });
    EXPECT_GT(longOnes, 0) << "the read-more button shows on some";
    EXPECT_LT(longOnes, static_cast<long>(advices.size())) << "and not on every one";
}

// The preferences outlive each manager, so they play the device's storage between two starts of
// the app.
struct AdviceRotationTest : ::testing::Test {
    Testing::Harness harness;
    Testing::FrenchCulture french;
    std::shared_ptr<Engine::MemoryPreferences> preferences = std::make_shared<Engine::MemoryPreferences>();
    DateTime today{2026, 12, 24, 10, 30, 0};
    Engine::Scene& scene = harness.EmptyScene();

    AdviceRotationTest() { harness.GetRuntime().SetService<Engine::Preferences>(preferences); }

    // One start of the app: the advice it shows, or none.
    std::optional<WineAdvice> Start(int adviceCount) {
        std::optional<WineAdvice> shown;
        auto& manager = scene.CreateObject("Advices").AddComponent<WineAdviceManager>();
        for (int i = 0; i < adviceCount; ++i) manager.advices.push_back({"Q" + std::to_string(i), "R"});
        // The manager asks for the day through this callback, so a test moves time on by assigning
        // the fixture's `today` between two starts.
        manager.today = [this] { return today; };
        auto connection =
            WineAdviceManager::OnDailyWineAdviceLoaded.Add([&](const WineAdvice& a) { shown = a; });
        // List, clock and listener have to be in place before this frame, in which the manager
        // picks its advice and raises the event.
        harness.Step();
        // The event is static and the handler writes to the local `shown`; left connected, the
        // next start would write to a variable that is gone.
        WineAdviceManager::OnDailyWineAdviceLoaded.Remove(connection);
        // With this manager destroyed and one more frame run, the next start can know the past
        // only from the preferences.
        Engine::Destroy(manager.GetSceneObject());
        harness.Step();
        return shown;
    }
    // The raw JSON is compared and planted as text, so these tests also pin the stored format that
    // installed apps already hold.
    std::string Stored() const { return preferences->GetString(WineAdviceManager::ADVICE_KEY); }
    void Store(const std::string& json) { preferences->SetString(WineAdviceManager::ADVICE_KEY, json); }
    static std::string Question(const std::optional<WineAdvice>& a) { return a ? a->question : "none"; }
};

TEST_F(AdviceRotationTest, TheAdviceMovesOnOncePerDayOfUse) {
    EXPECT_EQ(Question(Start(5)), "Q0") << "first start";
    // The day is kept without its time: 10:30 on the 24th is stored as midnight, so a later start
    // on that date still compares equal.
    EXPECT_EQ(Stored(), R"({"index":0,"lastDay":"24/12/2026 00:00:00"})");
    EXPECT_EQ(Question(Start(5)), "Q0") << "again the same day";
    today = {2026, 12, 25, 8, 0, 0};
    EXPECT_EQ(Question(Start(5)), "Q1") << "the next day";
    EXPECT_EQ(Question(Start(5)), "Q1");
    // Fifteen days have gone by since the last start, yet the index goes from 1 to 2: it counts
    // days of use, not calendar days.
    today = {2027, 1, 9, 23, 59, 0};
    EXPECT_EQ(Question(Start(5)), "Q2") << "two weeks later: only the next one";
    EXPECT_EQ(Stored(), R"({"index":2,"lastDay":"09/01/2027 00:00:00"})");
}

TEST_F(AdviceRotationTest, StoredStatesThatNoLongerFit) {
    struct Case {
        const char* name;
        std::string stored;
        int count;
        const char* shown;
    };
    // Today is 24/12/2026 in these cases. Index 4 of 5 on a new day would become 5 and wraps to 0,
    // and index 7 falls back to 0 whatever the day. An unreadable day keeps the index and counts
    // as past, so 1 becomes 2; "2026-12-24" is today's date but not in the stored form, so it
    // moves on as well. An unreadable record or a negative index gives the first advice.
    const Case cases[] = {
        {"the last one wraps", R"({"index":4,"lastDay":"23/12/2026 00:00:00"})", 5, "Q0"},
        {"beyond a shrunk list, same day", R"({"index":7,"lastDay":"24/12/2026 00:00:00"})", 5, "Q0"},
        {"beyond a shrunk list, new day", R"({"index":7,"lastDay":"20/12/2026 00:00:00"})", 5, "Q0"},
        {"a day that does not read is a new day", R"({"index":1,"lastDay":"hier"})", 5, "Q2"},
        {"a day of another form", R"({"index":1,"lastDay":"2026-12-24"})", 5, "Q2"},
        {"a record that does not read starts again", "{index", 5, "Q0"},
        {"a negative index", R"({"index":-3,"lastDay":"24/12/2026 00:00:00"})", 5, "Q0"},
        {"no advice at all", R"({"index":1,"lastDay":"20/12/2026 00:00:00"})", 0, "none"},
    };
    for (const auto& c : cases) {
        Store(c.stored);
        EXPECT_EQ(Question(Start(c.count)), c.shown) << c.name;
        // Whatever was planted, the start must leave a record that reads back, or the next start
        // would meet the same bad state.
        EXPECT_TRUE(WineAdviceManager::AdviceData::FromJson(Stored())) << c.name << ": a sound state is kept";
    }
}

// The home page's block and the advice list, built as the app builds them (texts and buttons only).
struct AdviceViewsTest : ::testing::Test {
    Testing::Harness harness;

    static Engine::Text& TextOf(Engine::SceneObject& parent, const char* name) {
        return Engine::RectTransform::CreateObject(name, &parent).AddComponent<Engine::Text>();
    }
};

TEST_F(AdviceViewsTest, TheDailyBlockShowsTheShortAnswerWithReadMoreOrTheWholeOne) {
    Advice::UI_DailyAdvice* block = nullptr;
    Engine::SceneObject* more = nullptr;
    // The builder fills `block` and `more` from inside the scene; the test uses them only after
    // BuildScene has run it.
    harness.BuildScene("Main", [&](Engine::Scene& scene) {
        auto& root = scene.CreateObject("Advice", std::make_unique<Engine::RectTransform>());
        block = &root.AddComponent<Advice::UI_DailyAdvice>();
        block->question = &TextOf(root, "Question");
        block->answer = &TextOf(root, "Answer");
        more = &Engine::RectTransform::CreateObject("More", &root);
        block->showMoreButton = more;
    });
    harness.Step();
    EXPECT_FALSE(block->GetSceneObject().IsActiveSelf()) << "hidden while there is no advice";
    // Raised by hand, since this scene has no manager. With 39 words the block takes the short
    // answer and shows the button.
    WineAdviceManager::OnDailyWineAdviceLoaded.Invoke({"Longue ?", Words(39)});
    EXPECT_TRUE(block->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(block->question->GetText(), "Longue ?");
    EXPECT_EQ(block->answer->GetText(), Words(37) + " mot…");
    EXPECT_TRUE(more->IsActiveSelf());
    block->ShowFullAnswer();
    EXPECT_EQ(block->answer->GetText(), Words(39));
    EXPECT_FALSE(more->IsActiveSelf());
    // This comes after a full answer was opened, so the block must start afresh. 38 words are
    // shown whole, without the ellipsis ShortAnswer would add: the block goes by the word count.
    WineAdviceManager::OnDailyWineAdviceLoaded.Invoke({"Courte ?", Words(38)});
    EXPECT_EQ(block->answer->GetText(), Words(38));
    EXPECT_FALSE(more->IsActiveSelf());
}

TEST_F(AdviceViewsTest, OneItemOfTheListIsOpenAtATime) {
    Advice::WineAdviceScreen* screen = nullptr;
    harness.BuildScene("Main", [&](Engine::Scene& scene) {
        auto& manager = scene.CreateObject("Advices").AddComponent<WineAdviceManager>();
        // The manager only supplies the list here; the screen makes one item for each of these
        // three advices from its template.
        for (const char* q : {"Q1", "Q2", "Q3"})
            manager.advices.push_back({q, std::string("Réponse à ") + q});
        auto& root = scene.CreateObject("WineAdvices", std::make_unique<Engine::RectTransform>());
        root.AddComponent<Engine::Canvas>();
        screen = &root.AddComponent<Advice::WineAdviceScreen>();
        screen->key = "WineAdvices";
        auto& view = Engine::RectTransform::CreateObject("List", &root);
        auto& scroll = view.AddComponent<Engine::ScrollRect>();
        scroll.SetContent(Engine::RectTransform::Of(Engine::RectTransform::CreateObject("Content", &view)));
        screen->adviceList = &scroll;
        screen->adviceTemplate = Engine::Template(
            "Advice",
            [](Engine::SceneObject& item) {
                // The builder runs for each item made, so every item gets its own texts, icons and
                // font names.
                auto& advice = item.AddComponent<Advice::UI_Advice>();
                advice.question = &TextOf(item, "Question");
                advice.answer = &TextOf(item, "Answer");
                advice.buttonIcon = &TextOf(item, "Icon");
                advice.foldedSprite = "expand_more";
                advice.unfoldedSprite = "expand_less";
                advice.normal = "Regular";
                advice.semiBold = "Semibold";
            },
            [] { return std::make_unique<Engine::RectTransform>(); });
    });
    harness.Step(2);
    auto items = screen->GetSceneObject().GetComponentsInChildren<Advice::UI_Advice>(true);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2]->answer->GetText(), "Réponse à Q3");
    // One letter an item in list order, 'o' for open: "o--" means only the first is. Comparing the
    // whole string also catches a second item left open.
    const auto open = [&] {
        std::string state;
        for (auto* item : items) state += item->IsUnfolded() ? 'o' : '-';
        return state;
    };
    EXPECT_EQ(open(), "---");
    items[0]->Toggle();
    EXPECT_EQ(open(), "o--");
    EXPECT_EQ(items[0]->question->GetFont(), "Semibold");
    EXPECT_EQ(items[0]->buttonIcon->GetText(), "expand_less");
    items[2]->Toggle();
    EXPECT_EQ(open(), "--o") << "opening the third folds the first";
    EXPECT_EQ(items[0]->question->GetFont(), "Regular");
    items[2]->Toggle();
    EXPECT_EQ(open(), "---");
    // Unfold opens the item directly, and Display must close it again: a list left open does not
    // come back that way.
    items[1]->Unfold();
    screen->Display(true);
    harness.Step();
    EXPECT_EQ(open(), "---") << "every item is folded when the list is shown";
}

} // namespace
