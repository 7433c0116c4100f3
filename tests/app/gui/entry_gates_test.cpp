/*
 * Checks the screens a user passes on the way into the app: the terms, the birth date and the
 * onboarding. SetUp installs preferences held in memory, builds just these three pages and adds
 * the two managers. The tests then show a screen by its key through GuiManager, click and type in
 * it, and check both what is displayed and what was stored. The preferences are the lasting
 * result, so several checks make sure that nothing is written too early.
 */
#include "app/core/Managers/MainManager.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/MainScene/CGUScreen.h"
#include "app/gui/Screen/MainScene/NeutralAgeScreen.h"
#include "app/gui/Screen/MainScene/OnBoardingScreen.h"
#include "app/scenes/PageScreens.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

namespace {

using Gui::Screen::MainScene::CGUScreen;
using Gui::Screen::MainScene::NeutralAgeScreen;

struct EntryGatesTest : ::testing::Test {
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    // Not owned: the runtime holds the store through the shared pointer given to SetService.
    Engine::Preferences* prefs = nullptr;

    void SetUp() override {
        auto memory = std::make_shared<Engine::MemoryPreferences>();
        prefs = memory.get();
        // Set before the scene is built, so that the screens and managers find this empty store
        // when they start.
        harness.GetRuntime().SetService<Engine::Preferences>(memory);
        harness.BuildScene("Gates", [](Engine::Scene& scene) {
            // Keys are turned into std::string so that == compares characters, not addresses. A
            // test for another page has to add its key here.
            for (const auto& page : AppScenes::PageScreens::Pages())
                if (std::string(page.key) == "CGUScreen" || std::string(page.key) == "Neutral Age Screen" ||
                    std::string(page.key) == "OnBoarding")
                    AppScenes::PageScreens::Build(scene, page);
            scene.CreateObject("MainManager").AddComponent<Managers::MainManager>();
            scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
        });
        harness.Step();
    }

    // The key must be one of the pages built in SetUp, as the result is used without a null check.
    Engine::SceneObject& Root(const char* key) {
        return Managers::GuiManager::Instance()->GetScreen(key)->GetSceneObject();
    }
    Engine::SceneObject& Part(const char* key, const char* path) {
        // Paths start below the page's Container; a path that finds nothing would be dereferenced
        // as null.
        return *Root(key).Find(std::string("Container/") + path);
    }
    bool Shown(const char* key) { return Managers::GuiManager::Instance()->GetScreen(key)->IsDisplay(); }
};

TEST_F(EntryGatesTest, TermsCannotBeAcceptedUntilTheToggleIsOn) {
    Managers::GuiManager::Instance()->DisplayScreen("CGUScreen");
    auto& submit = *Part("CGUScreen", "Submit").GetComponent<Engine::Button>();
    EXPECT_FALSE(submit.IsInteractable());
    // A click on the disabled button must neither store the acceptance nor close the screen. The 0
    // read next is what a key that was never written gives.
    ui.Click(Part("CGUScreen", "Submit"));
    EXPECT_EQ(prefs->GetInt(Static::AppData::CguPrefKey), 0);
    EXPECT_TRUE(Shown("CGUScreen"));

    ui.Click(Part("CGUScreen", "Accept"));
    EXPECT_TRUE(submit.IsInteractable());
    ui.Click(Part("CGUScreen", "Submit"));
    EXPECT_EQ(prefs->GetInt(Static::AppData::CguPrefKey), 1);
    EXPECT_FALSE(Shown("CGUScreen"));
}

TEST_F(EntryGatesTest, BirthDatesAreCheckedInOrder) {
    auto& gate = *Root("Neutral Age Screen").GetComponent<NeutralAgeScreen>();
    // A fixed day, so that the ages in the table do not change with the calendar.
    gate.today = Engine::Strings::DateTime{2026, 12, 23};
    struct Case {
        const char *day, *month, *year;
        std::string error; // empty: accepted
    };
    // Each accepted date at a limit has a refused one near it. Born on 23/12/2008 is 18 on the
    // fixed day, while 24/12/2008 is still 17. For 24/12/1905 the years differ by 121, but the
    // birthday is tomorrow, so the age is 120 and passes. Days and months may have one digit; the
    // year may not be shortened.
    const Case cases[] = {
        {"23", "12", "2008", ""},                       // exactly 18 today
        {"24", "12", "2008", gate.tooYoungError},       // one day short
        {"5", "3", "2000", ""},                         // read as 05/03/2000
        {"5", "3", "00", gate.dateNotCorrectError},     // two-digit year
        {"31", "04", "2000", gate.dateNotCorrectError}, // no 31 April
        {"30", "02", "2000", gate.dateNotCorrectError}, // no 30 February
        {"0", "04", "2000", gate.dateNotCorrectError},  // day 0
        {"12", "13", "2000", gate.dateNotCorrectError}, // month 13
        {"", "04", "2000", gate.inputFieldsEmptyError}, // a field left empty
        {"01", "01", "1900", gate.tooOldError},         // 126 years
        {"24", "12", "1905", ""},                       // 120 years
    };
    for (const Case& c : cases) {
        // The fields keep the previous row's text until they are overwritten, so mixed dates occur
        // on the way. The checks come after all three are set and judge only the complete date.
        gate.dayInputField->SetText(c.day);
        gate.monthInputField->SetText(c.month);
        gate.yearInputField->SetText(c.year);
        SCOPED_TRACE(std::string(c.day) + "/" + c.month + "/" + c.year);
        EXPECT_EQ(gate.submitButton->IsInteractable(), c.error.empty());
        // The button, the valid mark and the error must agree: either the first two are on, or the
        // error alone.
        EXPECT_EQ(gate.validImage->GetSceneObject().IsActiveSelf(), c.error.empty());
        EXPECT_EQ(gate.errorMessage->GetSceneObject().IsActiveSelf(), !c.error.empty());
        if (!c.error.empty()) {
            // Compared only for refused dates, since the message is hidden for accepted ones.
            EXPECT_EQ(gate.errorMessage->GetText(), c.error);
        }
    }
    EXPECT_FALSE(prefs->HasKey(Static::AppData::MajorityPrefsKey)) << "typing stores nothing";
}

TEST_F(EntryGatesTest, TypingAValidDateThenSubmittingStoresTheAgeAndHidesTheGate) {
    auto& gate = *Root("Neutral Age Screen").GetComponent<NeutralAgeScreen>();
    gate.today = Engine::Strings::DateTime{2026, 12, 23};
    Managers::GuiManager::Instance()->DisplayScreen("Neutral Age Screen");
    EXPECT_FALSE(gate.submitButton->IsInteractable()) << "disabled until a valid date is typed";
    ui.Type(Part("Neutral Age Screen", "Day"), "14");
    ui.Type(Part("Neutral Age Screen", "Month"), "7");
    ui.Type(Part("Neutral Age Screen", "Year"), "1990");
    EXPECT_TRUE(gate.submitButton->IsInteractable());
    // A valid date opens the button but stores nothing; only the click on Submit does.
    EXPECT_FALSE(prefs->HasKey(Static::AppData::MajorityPrefsKey));
    ui.Click(Part("Neutral Age Screen", "Submit"));
    // What is stored is the age in full years, not the date: 14/7/1990 to 23/12/2026 is 36, the
    // birthday of that year being past.
    EXPECT_EQ(prefs->GetInt(Static::AppData::MajorityPrefsKey), 36);
    EXPECT_FALSE(Shown("Neutral Age Screen"));
}

TEST_F(EntryGatesTest, AFullDayOrMonthMovesTheFocusOnAndAShortOneStays) {
    auto& gate = *Root("Neutral Age Screen").GetComponent<NeutralAgeScreen>();
    Managers::GuiManager::Instance()->DisplayScreen("Neutral Age Screen");
    auto& keyboard = harness.GetRuntime().Service<Engine::KeyboardFocus>();
    // The only click in this test. All later text goes to whichever field has the focus, so the
    // digits land right only if the focus moves by itself.
    ui.Click(Part("Neutral Age Screen", "Day"));
    keyboard.FeedText("1");
    // One digit may be the start of two, so the focus waits for the second.
    EXPECT_EQ(keyboard.GetFocused(), gate.dayInputField.Get());
    keyboard.FeedText("4");
    EXPECT_EQ(keyboard.GetFocused(), gate.monthInputField.Get());
    // Two digits arriving in one go must move the focus just as two separate ones do.
    keyboard.FeedText("07");
    EXPECT_EQ(keyboard.GetFocused(), gate.yearInputField.Get());
    keyboard.FeedText("1990");
    EXPECT_EQ(keyboard.GetFocused(), gate.yearInputField.Get()) << "the last field has nowhere to go";
    // The joined text shows that no digit was lost or put in the wrong field when the focus moved.
    EXPECT_EQ(gate.dayInputField->GetText() + gate.monthInputField->GetText() +
                  gate.yearInputField->GetText(),
              "14071990");
}

TEST_F(EntryGatesTest, FinishingTheOnboardingIsForeverClosingItIsUntilTheNextStart) {
    Managers::GuiManager::Instance()->DisplayScreen("OnBoarding");
    ui.Click(Part("OnBoarding", "Later"));
    EXPECT_FALSE(Shown("OnBoarding"));
    // Later only closes the screen: nothing is written, so the app still counts as opened for the
    // first time.
    EXPECT_EQ(prefs->GetInt(Static::AppData::FirstTimePrefsKey), 0);
    EXPECT_TRUE(Managers::MainManager::IsFirstTimeInApp());

    Managers::GuiManager::Instance()->DisplayScreen("OnBoarding");
    ui.Click(Part("OnBoarding", "Start"));
    EXPECT_FALSE(Shown("OnBoarding"));
    // Start writes the preference, and IsFirstTimeInApp must follow at once, without a restart.
    EXPECT_EQ(prefs->GetInt(Static::AppData::FirstTimePrefsKey), 1);
    EXPECT_FALSE(Managers::MainManager::IsFirstTimeInApp());
}

} // namespace

namespace {

// The day, month and year fields form a row centred on the page, with the same gap between them.
TEST_F(EntryGatesTest, TheBirthDateFieldsAreCentred) {
    Managers::GuiManager::Instance()->DisplayScreen("Neutral Age Screen");
    // One frame passes after the screen is shown, before its rectangles are read.
    harness.Step();
    const Engine::Rect page =
        Engine::RectTransform::Of(Part("Neutral Age Screen", "Background"))->GetWorldRect();
    Engine::Rect fields[3];
    const char* names[] = {"Day", "Month", "Year"};
    for (int i = 0; i < 3; ++i)
        fields[i] = Engine::RectTransform::Of(Part("Neutral Age Screen", names[i]))->GetWorldRect();
    // The margins on both sides: from the page's left edge to the Day field, and from the end of
    // the Year field to the page's right edge. Equal margins mean a centred row.
    const float left = fields[0].x - page.x;
    const float right = page.x + page.width - (fields[2].x + fields[2].width);
    EXPECT_NEAR(left, right, 1.0f) << "the row is off centre";
    const float gap1 = fields[1].x - (fields[0].x + fields[0].width);
    const float gap2 = fields[2].x - (fields[1].x + fields[1].width);
    // Equal gaps alone would also hold for fields that touch or overlap equally, so the gap must
    // be above zero.
    EXPECT_GT(gap1, 0);
    EXPECT_NEAR(gap1, gap2, 0.5f);
}

} // namespace
