#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::InputField;
using Engine::SceneObject;

namespace {

struct InputFieldTest : ::testing::Test {
    std::vector<std::string> journal; // outlives the harness, whose teardown still ends the edit
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    Engine::Scene& scene = harness.EmptyScene("Ui");
    SceneObject& canvas = Testing::MakeCanvas(scene, "Canvas");
    SceneObject& fieldObject = Testing::MakeImageBox(canvas, "Search", {0, 1700, 1080, 120});
    InputField& field = fieldObject.AddComponent<InputField>();
    Engine::Text& shown =
        Testing::MakeBox(fieldObject, "Text", {0, 0, 1080, 120}).AddComponent<Engine::Text>();
    Engine::Text& placeholder =
        Testing::MakeBox(fieldObject, "Placeholder", {0, 0, 1080, 120}).AddComponent<Engine::Text>();

    InputFieldTest() {
        field.SetTextComponent(&shown);
        field.SetPlaceholder(&placeholder);
        field.OnSelect().Add([this](const std::string& t) { journal.push_back("select:" + t); });
        field.OnValueChanged().Add([this](const std::string& t) { journal.push_back("change:" + t); });
        field.OnSubmit().Add([this](const std::string& t) { journal.push_back("submit:" + t); });
        field.OnEndEdit().Add([this](const std::string& t) { journal.push_back("end:" + t); });
    }
    Engine::KeyboardFocus& Keyboard() { return harness.GetRuntime().Service<Engine::KeyboardFocus>(); }
};

TEST_F(InputFieldTest, FocusThenChangesThenSubmitArriveInOrder) {
    ui.Click(fieldObject);
    EXPECT_TRUE(field.IsFocused());
    Keyboard().FeedText("Ch");
    Keyboard().FeedText("â");
    Keyboard().FeedKey(Engine::Key::Backspace);
    Keyboard().FeedText("a");
    ui.PressEnter();
    EXPECT_EQ(journal, (std::vector<std::string>{"select:", "change:Ch", "change:Châ", "change:Ch",
                                                 "change:Cha", "submit:Cha", "end:Cha"}));
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ui.ReadText(fieldObject), "Cha");
    EXPECT_EQ(shown.GetText(), "Cha");
    EXPECT_FALSE(placeholder.IsEnabled()) << "the placeholder shows only while empty";
}

TEST_F(InputFieldTest, SettingTextWithoutNotifyingRaisesNothing) {
    field.SetTextWithoutNotify("Bordeaux");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(shown.GetText(), "Bordeaux");
    field.SetText("Bordeaux");
    EXPECT_TRUE(journal.empty()) << "no change, no event";
    field.SetText("");
    EXPECT_EQ(journal, (std::vector<std::string>{"change:"}));
    EXPECT_TRUE(placeholder.IsEnabled());
}

TEST_F(InputFieldTest, TypingOnlyReachesTheFocusedFieldAndAClickElsewhereEndsTheEdit) {
    Keyboard().FeedText("lost");
    EXPECT_EQ(field.GetText(), "") << "not focused";
    ui.Type(fieldObject, "Rhône");
    ui.ClickAt({540, 200}); // on nothing
    EXPECT_FALSE(field.IsFocused());
    Keyboard().FeedText("x");
    EXPECT_EQ(journal, (std::vector<std::string>{"select:", "change:Rhône", "end:Rhône"}));

    field.SetInteractable(false);
    ui.Click(fieldObject);
    EXPECT_FALSE(field.IsFocused()) << "a field that is not interactable takes no focus";
}

TEST_F(InputFieldTest, DigitsOnlyAndTheCharacterLimitFilterWhatIsTyped) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::string typed, kept;
    } cases[] = {
        {InputField::ContentType::Standard, 0, "ab\ncd", "abcd"},
        {InputField::ContentType::Digits, 0, "12a3-4 5", "12345"},
        {InputField::ContentType::Standard, 4, "éèàùö", "éèàù"},
        {InputField::ContentType::Digits, 6, "0123456789", "012345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field.SetTextWithoutNotify("");
        field.SetContentType(c.type);
        field.SetCharacterLimit(c.limit);
        field.Focus();
        Keyboard().FeedText(c.typed);
        EXPECT_EQ(field.GetText(), c.kept);
        field.Unfocus();
    }
}

TEST_F(InputFieldTest, VeryLongTextsAreAccepted) {
    field.Focus();
    const std::string longText(200000, 'a');
    Keyboard().FeedText(longText);
    EXPECT_EQ(field.GetText().size(), longText.size());
    for (int i = 0; i < 10; ++i) Keyboard().FeedKey(Engine::Key::Backspace);
    EXPECT_EQ(field.GetText().size(), longText.size() - 10);
}

} // namespace
