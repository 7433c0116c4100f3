/*
 * Checks how the text of a driver script becomes a list of steps, and how a script that cannot be
 * used is refused. The tests hand a literal to DriverScript::Parse, or a path to Load, and then
 * read the returned object: Ok() and the error first, the steps after. Parsing is all or nothing:
 * one wrong line is expected to give a message and a line number and to leave the step list empty,
 * even when the lines before it were right.
 */
#include "app/driver/DriverScript.h"

#include <gtest/gtest.h>

namespace {

using Drive::DriverScript;
using Drive::StepKind;
using Drive::StepTarget;

TEST(DriverScriptTest, ReadsEveryStepWithItsArguments) {
    const DriverScript script = DriverScript::Parse("# first launch\n"
                                                    "\n"
                                                    "wait-for Neutral Age Screen\n"
                                                    "wait-for Vérification de l’âge 2.5\n"
                                                    "tap J’accepte les conditions d’utilisation\n"
                                                    "tap MainCanvas/BottomBar/TabBar/SearchTab\n"
                                                    "long-press 120 40.5\n"
                                                    "tap \"Page 2\"\n"
                                                    "type  12 05 \n"
                                                    "type \" 7 \"\n"
                                                    "erase 3\n"
                                                    "scroll Home/Container/List -300\n"
                                                    "swipe 10 700 10 100\n"
                                                    "swipe 10 700 10 100 0.5\n"
                                                    "back\n"
                                                    "wait 0.25\n"
                                                    "expect-text 12,50 €\n"
                                                    "expect-no-text Bienvenue\n"
                                                    "expect-screen Home\n"
                                                    "screenshot shots/home.png\n"
                                                    "set-pref CGU 1\n"
                                                    "set-pref Name Jean Dupont\n"
                                                    "network off\n"
                                                    "network stalled\n"
                                                    "open-wine 3395711074431\n"
                                                    "quit\n");
    ASSERT_TRUE(script.Ok()) << script.error;
    // Stops the test here on a wrong count, because the lines below index the vector without a
    // bounds check.
    ASSERT_EQ(script.steps.size(), 24u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].kind, StepKind::WaitFor);
    // Lines count from 1 and skipped lines count too: the first step stands on the third line.
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[0].text, "Neutral Age Screen");
    // Zero stands for "no time given". A script cannot write it itself, as "wait-for Home 0" is
    // refused further down.
    EXPECT_EQ(s[0].seconds, 0);
    EXPECT_EQ(s[1].text, "Vérification de l’âge");
    // A number as the last word is taken off as the time limit; the words before it, spaces
    // included, stay the text.
    EXPECT_EQ(s[1].seconds, 2.5);
    EXPECT_EQ(s[2].target.kind, StepTarget::Kind::Text);
    EXPECT_EQ(s[2].target.name, "J’accepte les conditions d’utilisation");
    // With slashes and no quotes the argument is read as an object path, where the plain words of
    // s[2] are a text.
    EXPECT_EQ(s[3].target.kind, StepTarget::Kind::Path);
    EXPECT_EQ(s[4].kind, StepKind::LongPress);
    // Two numbers make a point. 120 and 40.5 are exact in a float, so they can be compared with
    // EXPECT_EQ.
    EXPECT_EQ(s[4].target.kind, StepTarget::Kind::Point);
    EXPECT_EQ(s[4].target.point.x, 120);
    EXPECT_EQ(s[4].target.point.y, 40.5f);
    EXPECT_EQ(s[5].target.kind, StepTarget::Kind::Text) << "quotes keep a text ending in a number";
    EXPECT_EQ(s[5].target.name, "Page 2");
    // The spaces around the argument are dropped, and "12 05" stays text: neither the inner space
    // nor the leading zero is lost.
    EXPECT_EQ(s[6].text, "12 05");
    // Quotes are the way to keep outer spaces; the quotes themselves are removed.
    EXPECT_EQ(s[7].text, " 7 ");
    EXPECT_EQ(s[8].count, 3);
    EXPECT_EQ(s[9].target.name, "Home/Container/List");
    // The last word is the signed distance, the rest is the path.
    EXPECT_EQ(s[9].distance, -300);
    EXPECT_EQ(s[10].from.y, 700);
    EXPECT_EQ(s[10].to.y, 100);
    // A swipe with four numbers gets 0.3 seconds; the fifth number, as in the next step, replaces
    // it.
    EXPECT_EQ(s[10].seconds, 0.3);
    EXPECT_EQ(s[11].seconds, 0.5);
    EXPECT_EQ(s[12].kind, StepKind::Back);
    EXPECT_EQ(s[13].seconds, 0.25);
    EXPECT_EQ(s[14].text, "12,50 €");
    EXPECT_EQ(s[15].kind, StepKind::ExpectNoText);
    EXPECT_EQ(s[16].kind, StepKind::ExpectScreen);
    EXPECT_EQ(s[17].text, "shots/home.png");
    EXPECT_EQ(s[18].text, "CGU");
    EXPECT_EQ(s[18].value, "1");
    // The key is a single word and the value is all that follows it, so "Name Jean Dupont" splits
    // after Name.
    EXPECT_EQ(s[19].value, "Jean Dupont");
    EXPECT_EQ(s[20].kind, StepKind::Network);
    EXPECT_EQ(s[20].network, "off");
    EXPECT_EQ(s[21].network, "stalled");
    EXPECT_EQ(s[22].kind, StepKind::OpenWine);
    // The code is kept as text. As a number, 3395711074431 would not fit in 32 bits.
    EXPECT_EQ(s[22].text, "3395711074431");
    EXPECT_EQ(s[23].kind, StepKind::Quit);
    EXPECT_EQ(s[23].source, "quit");
}

// The key is the whole rest of the line, so a key made of several words needs no quotes.
TEST(DriverScriptTest, ShowAndHideNameAScreenByItsKey) {
    const DriverScript script = DriverScript::Parse("show Neutral Age Screen\nhide Rating\n");
    ASSERT_TRUE(script.Ok()) << script.error;
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0].kind, StepKind::Show);
    EXPECT_EQ(script.steps[0].text, "Neutral Age Screen");
    EXPECT_EQ(script.steps[1].kind, StepKind::Hide);
    EXPECT_EQ(script.steps[1].text, "Rating");
}

TEST(DriverScriptTest, AWrongLineIsNamedByItsNumberAndNothingIsKept) {
    struct Case {
        const char* script;
        int line;
        // A fragment of the expected message, searched for inside it, so the wording around it may
        // change.
        const char* says;
    };
    // Some rows show a rule that is easy to miss. "wait-for Domaine Roussillac 2015" fails because
    // its last word is read as a time limit of 2015 seconds, over the 300 allowed; a text ending
    // in a number needs quotes. "erase 2.5" fails because characters are counted in whole numbers,
    // and "scroll -300" because the distance is there but the path is not.
    for (const Case& c : std::vector<Case>{
             {"wait 1\nfly away", 2, "unknown step \"fly\""},
             {"tap", 1, "it takes a text, an object path or X Y"},
             {"wait-for", 1, "it takes a screen key or a text"},
             {"wait-for Home 0", 1, "above 0 seconds"},
             {"wait-for Domaine Roussillac 2015", 1, "at most 300 seconds"},
             {"erase", 1, "number of characters"},
             {"erase 0", 1, "number of characters"},
             {"erase 2.5", 1, "number of characters"},
             {"scroll -300", 1, "an object path and a distance"},
             {"scroll Home/List", 1, "an object path and a distance"},
             {"swipe 1 2 3", 1, "X1 Y1 X2 Y2"},
             {"swipe 1 2 3 a", 1, "must be numbers"},
             {"swipe 1 2 3 4 -1", 1, "above 0 seconds"},
             {"# ok\n\nwait soon", 3, "a number of seconds"},
             {"wait -1", 1, "a number of seconds"},
             {"back now", 1, "no argument"},
             {"quit 1", 1, "no argument"},
             {"set-pref CGU", 1, "a key and a value"},
             {"network", 1, "on, off or stalled"},
             {"network down", 1, "on, off or stalled"},
             {"screenshot", 1, "a file name"},
             {"expect-screen", 1, "a screen key"},
             {"enter now", 1, "no argument"},
             {"close", 1, "a screen key"},
             {"show", 1, "a screen key"},
             {"hide", 1, "a screen key"},
             {"copy", 1, "an object path"},
             {"paste now", 1, "no argument"},
             {"expect-opened", 1, "a text of the address"},
             {"open-wine", 1, "an EAN"},
         }) {
        // Adds the script to the failure output, as all rows share the same checks.
        SCOPED_TRACE(c.script);
        const DriverScript script = DriverScript::Parse(c.script);
        EXPECT_FALSE(script.Ok());
        EXPECT_EQ(script.errorLine, c.line);
        EXPECT_NE(script.error.find(c.says), std::string::npos) << script.error;
        // In the first row "wait 1" is valid and still must not be kept, so that a script never
        // runs up to its mistake.
        EXPECT_TRUE(script.steps.empty());
    }
}

TEST(DriverScriptTest, ReadsTheCopyPasteAndOpenedAddressSteps) {
    const DriverScript script = DriverScript::Parse("copy FavoritesExport/Container/CodeCard/Code\n"
                                                    "paste\n"
                                                    "expect-opened /shop/panier?cart=%7b%22\n");
    ASSERT_TRUE(script.Ok()) << script.error;
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].kind, StepKind::Copy);
    EXPECT_EQ(script.steps[0].text, "FavoritesExport/Container/CodeCard/Code");
    EXPECT_EQ(script.steps[1].kind, StepKind::Paste);
    EXPECT_EQ(script.steps[2].kind, StepKind::ExpectOpened);
    // The address fragment is kept as written: %7b and %22 are not decoded, and the question mark
    // has no special role.
    EXPECT_EQ(script.steps[2].text, "/shop/panier?cart=%7b%22");
}

TEST(DriverScriptTest, AFileThatCannotBeReadIsAnErrorOfLineZero) {
    for (const char* path : {"/nonexistent/tour.tour", "/tmp"}) {
        const DriverScript script = DriverScript::Load(path);
        EXPECT_FALSE(script.Ok()) << path;
        EXPECT_EQ(script.errorLine, 0);
        EXPECT_NE(script.error.find("cannot read the script"), std::string::npos);
    }
}

} // namespace
