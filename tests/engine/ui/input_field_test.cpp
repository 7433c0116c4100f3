/*
 * Drives an input field the way a user does, with clicks and keyboard input, and checks its value,
 * caret, displayed text and events. The fixture wires one field to a text and a placeholder and
 * records events in a journal, so a single comparison covers both their order and their payload.
 * Keyboard input goes through the KeyboardFocus service and reaches the field only while it has
 * the focus, which is why tests click or call Focus first. The displayed text is checked apart
 * from the value, since it also carries the caret mark and unfinished input.
 */
#include "engine/core/Scene.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Engine::InputField;
using Engine::SceneObject;

namespace {

struct InputFieldTest : ::testing::Test {
    std::vector<std::string> journal; // outlives the harness, whose teardown still ends the edit
    Testing::Harness harness;
    // Members are initialised in declaration order, and each one below uses those above it, so
    // they cannot be reordered freely.
    Testing::UiHarness ui{harness};
    Engine::Scene& scene = harness.EmptyScene("Ui");
    SceneObject& canvas = Testing::MakeCanvas(scene, "Canvas");
    // The box spans y 1700 to 1820. Tests that click at y 1760 hit its middle, and a click at y
    // 200 misses it.
    SceneObject& fieldObject = Testing::MakeImageBox(canvas, "Search", {0, 1700, 1080, 120});
    InputField& field = fieldObject.AddComponent<InputField>();
    Engine::Text& shown =
        Testing::MakeBox(fieldObject, "Text", {0, 0, 1080, 120}).AddComponent<Engine::Text>();
    Engine::Text& placeholder =
        Testing::MakeBox(fieldObject, "Placeholder", {0, 0, 1080, 120}).AddComponent<Engine::Text>();

    InputFieldTest() {
        field.SetTextComponent(&shown);
        field.SetPlaceholder(&placeholder);
        // Entries hold the event's kind and the text passed to it, so "select:" alone means the
        // field was empty when it took the focus.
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
    // One Backspace takes back the whole "â", although it is two bytes in UTF-8.
    Keyboard().FeedKey(Engine::Key::Backspace);
    Keyboard().FeedText("a");
    // Enter raises submit first and then ends the edit, so the journal closes with both entries
    // carrying the same text.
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
    // The same value set again through the notifying setter is still silent; only the later change
    // to an empty text is reported, as "change:" with nothing after it.
    field.SetText("Bordeaux");
    EXPECT_TRUE(journal.empty()) << "no change, no event";
    field.SetText("");
    EXPECT_EQ(journal, (std::vector<std::string>{"change:"}));
    EXPECT_TRUE(placeholder.IsEnabled());
}

TEST_F(InputFieldTest, TypingOnlyReachesTheFocusedFieldAndAClickElsewhereEndsTheEdit) {
    // Text fed without a focused field is dropped, not kept for later: "lost" does not show up in
    // the journal once the field is focused.
    Keyboard().FeedText("lost");
    EXPECT_EQ(field.GetText(), "") << "not focused";
    ui.Type(fieldObject, "Rhône");
    // Leaving by a click elsewhere ends the edit without submitting, so the journal gets "end:"
    // but no "submit:".
    ui.ClickAt({540, 200}); // on nothing
    EXPECT_FALSE(field.IsFocused());
    Keyboard().FeedText("x");
    EXPECT_EQ(journal, (std::vector<std::string>{"select:", "change:Rhône", "end:Rhône"}));

    field.SetInteractable(false);
    ui.Click(fieldObject);
    EXPECT_FALSE(field.IsFocused()) << "a field that is not interactable takes no focus";
}

TEST_F(InputFieldTest, DigitsOnlyAndTheCharacterLimitFilterWhatIsTyped) {
    // A limit of 0 means no limit. The limit counts characters, not bytes: "éèàù" is kept whole
    // under a limit of 4 although it takes 8 bytes.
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
        // The field is shared by the cases, so each starts by emptying it; otherwise the text kept
        // from the previous case would use up the limit.
        field.SetTextWithoutNotify("");
        field.SetContentType(c.type);
        field.SetCharacterLimit(c.limit);
        field.Focus();
        // The text arrives in one piece, so filtering must keep the part that fits rather than
        // refuse the whole: six of the ten digits remain.
        Keyboard().FeedText(c.typed);
        EXPECT_EQ(field.GetText(), c.kept);
        field.Unfocus();
    }
}

TEST_F(InputFieldTest, VeryLongTextsAreAccepted) {
    field.Focus();
    // Plain ASCII makes bytes and characters equal, so ten Backspaces must leave exactly 199990
    // bytes.
    const std::string longText(200000, 'a');
    Keyboard().FeedText(longText);
    EXPECT_EQ(field.GetText().size(), longText.size());
    for (int i = 0; i < 10; ++i) Keyboard().FeedKey(Engine::Key::Backspace);
    EXPECT_EQ(field.GetText().size(), longText.size() - 10);
}

} // namespace

namespace {

// Editing at the caret: each case starts from a text with a selection (anchor, caret), feeds keys and
// text, and ends with a text and a caret.
TEST_F(InputFieldTest, KeysAndTypingEditAtTheCaretAndReplaceTheSelection) {
    using Engine::Key;
    // A step with a key presses it and ignores the text; a step with an empty key types its text.
    struct Step {
        std::optional<Key> key;
        std::string text;
    };
    struct Case {
        const char* name;
        std::string start;
        // Positions are byte offsets into UTF-8. In "Côte" the offset after "ô" is 3, because that
        // letter takes two bytes, and typing "â" at 2 moves the caret to 4.
        std::size_t anchor, caret;
        std::vector<Step> steps;
        std::string text;
        std::size_t endCaret;
    };
    // Two cases traced: five SelectLeft from 9 leave the anchor at 9 and the caret at 4, so
    // "blanc" replaces "rouge" and the caret ends at 4 + 5 = 9. Cutting 5 to 9 of "rouge bio"
    // takes " bio", and pasting it at the start leaves the caret at 4.
    const std::vector<Case> cases = {
        {"typing in the middle", "Chteau", 2, 2, {{{}, "â"}}, "Château", 4},
        {"backspace removes a whole accented letter", "Côte", 3, 3, {{Key::Backspace, ""}}, "Cte", 1},
        {"delete removes the letter after the caret", "Côte", 1, 1, {{Key::Delete, ""}}, "Cte", 1},
        {"left and right step over code points", "éa", 0, 0, {{Key::Right, ""}, {{}, "x"}}, "éxa", 3},
        {"home then typing", "rhone", 5, 5, {{Key::Home, ""}, {{}, "côtes du "}}, "côtes du rhone", 10},
        {"shift and arrows select, typing replaces",
         "vin rouge",
         9,
         9,
         {{Key::SelectLeft, ""},
          {Key::SelectLeft, ""},
          {Key::SelectLeft, ""},
          {Key::SelectLeft, ""},
          {Key::SelectLeft, ""},
          {{}, "blanc"}},
         "vin blanc",
         9},
        {"select all then backspace empties",
         "margaux",
         3,
         3,
         {{Key::SelectAll, ""}, {Key::Backspace, ""}},
         "",
         0},
        {"left collapses a selection at its start", "abcd", 3, 1, {{Key::Left, ""}, {{}, "X"}}, "aXbcd", 2},
        {"cut then paste moves text",
         "rouge bio",
         5,
         9,
         {{Key::Cut, ""}, {Key::Home, ""}, {Key::Paste, ""}},
         " biorouge",
         4},
        {"backspace at the start does nothing", "ab", 0, 0, {{Key::Backspace, ""}}, "ab", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field.Focus();
        field.SetText(c.start);
        // Select follows SetText because its offsets refer to the new text. Anchor and caret may
        // come in either order, as in the case with 3 and 1.
        field.Select(c.anchor, c.caret);
        for (const Step& step : c.steps) {
            if (step.key)
                Keyboard().FeedKey(*step.key);
            else
                Keyboard().FeedText(step.text);
        }
        EXPECT_EQ(field.GetText(), c.text);
        EXPECT_EQ(field.GetCaretPosition(), c.endCaret);
        field.Unfocus();
    }
}

TEST_F(InputFieldTest, InputMethodTextIsShownAtTheCaretAndOnlyCommittedTextChangesTheValue) {
    field.Focus();
    Keyboard().FeedText("Cte");
    field.Select(1, 1);
    // Drops the select and change entries of the setup, so what follows shows that composing alone
    // raises no event.
    journal.clear();
    Keyboard().FeedComposition("^");
    EXPECT_EQ(field.GetText(), "Cte");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(shown.GetText(), "C^te") << "readers see no caret";
    // The runs are "C", the underlined "^", the caret mark and "te". GetText leaves the mark out,
    // so its result cannot be used to find the caret.
    ASSERT_EQ(shown.GetRuns().size(), 4u);
    EXPECT_EQ(shown.GetRuns()[2].text, InputField::CaretMark);
    EXPECT_TRUE(shown.GetRuns()[1].underline) << "the text in the making is underlined";
    // Committing inserts the text at the caret and clears the composition, which leaves three
    // runs: "Cô", the mark and "te".
    Keyboard().FeedText("ô");
    EXPECT_EQ(field.GetText(), "Côte");
    EXPECT_EQ(journal, (std::vector<std::string>{"change:Côte"}));
    EXPECT_EQ(field.GetComposition(), "");
    ASSERT_EQ(shown.GetRuns().size(), 3u);
    EXPECT_EQ(shown.GetRuns()[1].text, InputField::CaretMark);
    field.Unfocus();
    EXPECT_EQ(shown.GetRuns().size(), 1u) << "no caret without the focus";
}

TEST_F(InputFieldTest, PastedTextLosesItsLineBreaksAndRespectsTheLimit) {
    field.SetCharacterLimit(8);
    field.Focus();
    Keyboard().FeedText("ab");
    // The line break, tab and escape character are dropped, leaving "cdefghij". Two characters are
    // already typed, so only six more fit. The letter after \x1b must not be a hexadecimal digit,
    // or it would become part of the escape.
    harness.GetRuntime().Service<Engine::Clipboard>().SetText("cd\nef\tgh\x1bij");
    Keyboard().FeedKey(Engine::Key::Paste);
    EXPECT_EQ(field.GetText(), "abcdefgh");
    Keyboard().FeedKey(Engine::Key::SelectAll);
    Keyboard().FeedKey(Engine::Key::Copy);
    EXPECT_EQ(harness.GetRuntime().Service<Engine::Clipboard>().GetText(), "abcdefgh");
}

} // namespace

namespace {

// Ten thousand characters: the field shows the stretch around the caret, so the caret stays in the box.
TEST_F(InputFieldTest, ALongTextShowsTheStretchAroundTheCaret) {
    shown.SetFontSize(40);
    harness.Step(); // lays the box out: 1080 wide holds about 45 characters of 40 px
    field.Focus();
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "0123456789";
    Keyboard().FeedText(text);
    const auto& runs = shown.GetRuns();
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().text, InputField::CaretMark) << "the caret at the end is shown";
    EXPECT_LE(shown.GetText().size(), 60u);
    // Compares with a tail of the same length, so the test does not depend on exactly how many
    // characters fit.
    EXPECT_EQ(shown.GetText(), text.substr(text.size() - shown.GetText().size()));
    // Moving the caret must move the visible stretch too: the mark is now the first run and the
    // text shown is the beginning.
    Keyboard().FeedKey(Engine::Key::Home);
    EXPECT_EQ(shown.GetRuns().front().text, InputField::CaretMark);
    EXPECT_EQ(shown.GetText(), text.substr(0, shown.GetText().size()));
}

} // namespace

namespace {

// A tap on the text puts the caret under the finger: the first one as it focuses, later ones as they
// come. The estimate of the runtime's measurer is half the font size a glyph (20 px at 40 px).
TEST_F(InputFieldTest, ATapOnTheTextPutsTheCaretUnderIt) {
    shown.SetFontSize(40);
    // Left alignment starts the glyphs at x = 0, so a tap's x divided by 20 gives its place in the
    // text.
    shown.SetAlignment(Engine::Alignment::MiddleLeft);
    field.SetText("bordeaux");
    harness.Step();
    // The order of the cases matters, as each tap leaves the caret mark where the next one finds
    // it. With the caret at 0 the mark fills the first 20 px, so x = 155 means 135 / 20 = 6.75,
    // nearest to 7. With the caret at 8 the mark lies behind x = 69, so 69 / 20 = 3.45 gives 3.
    // Taps beyond the text give its end.
    struct Case {
        float x;
        std::size_t caret;
    };
    // Once focused, the caret mark takes a glyph's room where the caret is.
    for (const Case& c : std::vector<Case>{{45, 2}, {5, 0}, {155, 7}, {175, 8}, {1000, 8}, {69, 3}}) {
        SCOPED_TRACE(c.x);
        ui.ClickAt({c.x, 1760});
        EXPECT_TRUE(field.IsFocused());
        EXPECT_EQ(field.GetCaretPosition(), c.caret);
    }
    // Uses the caret left by the last tap, at 3, to show that typing goes where the finger was.
    Keyboard().FeedText("-");
    EXPECT_EQ(field.GetText(), "bor-deaux");
}

} // namespace
