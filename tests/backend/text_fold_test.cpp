/*
 * Checks that TextFold lowers case, strips accents and splits text into words at anything that is
 * neither letter nor digit, with broken UTF-8 as a separate case.
 */
#include <gtest/gtest.h>

#include "backend/server/TextFold.h"

using Backend::TextFold;

TEST(TextFold, FoldsCaseAndAccentsAndSplitsWords) {
    struct Case {
        const char* text;
        const char* folded;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"Château", "chateau", {"chateau"}},
        {"CÔTES-DU-RHÔNE", "cotes-du-rhone", {"cotes", "du", "rhone"}},
        {"Crémant d'Alsace", "cremant d'alsace", {"cremant", "d", "alsace"}},
        {"Gewurztraminer 2019", "gewurztraminer 2019", {"gewurztraminer", "2019"}},
        {"'; DROP TABLE wines; --", "'; drop table wines; --", {"drop", "table", "wines"}},
        {"%&\"*", "%&\"*", {}},
        {"", "", {}},
    };
    // Fold keeps punctuation and Words drops it, so a text of signs alone folds to itself but
    // yields no words.
    for (const auto& c : cases) {
        EXPECT_EQ(TextFold::Fold(c.text), c.folded) << c.text;
        EXPECT_EQ(TextFold::Words(c.text), c.words) << c.text;
    }
}

TEST(TextFold, KeepsIllFormedTextUsable) {
    // A broken byte becomes U+FFFD, like everywhere in the engine; the letters around it are still folded.
    EXPECT_EQ(TextFold::Fold("ABC\xFF"), "abc\xEF\xBF\xBD");
    // \xC3 announces a two-byte character but a space follows. Only the broken byte is replaced,
    // and the space still separates the words.
    EXPECT_EQ(TextFold::Words("Bordeaux\xC3 ROUGE"),
              (std::vector<std::string>{"bordeaux\xEF\xBF\xBD", "rouge"}));
}
