/*
 * Pins down how the French and invariant cultures write and read numbers, dates and title case,
 * mostly through tables of inputs and exact expected texts. The cultures are shared instances
 * reached by static functions, and one of them is the current culture of the whole process, so a
 * test that changes it has to put it back.
 */
#include "engine/strings/Culture.h"

#include <gtest/gtest.h>

#include <functional>

using Engine::Strings::Culture;
using Engine::Strings::DateTime;

namespace {

const Culture& Fr() { return Culture::French(); }

// The French reference results, one row each.
TEST(Culture, FrenchReferenceTable) {
    struct Case {
        const char* what;
        // A function rather than a ready string, so that each call runs inside the loop.
        std::function<std::string()> run;
        std::string expected;
    };
    // French groups thousands with a no-break space, U+00A0, not a plain one. The escape takes
    // exactly four hex digits, so the 234 after it is ordinary text. In title case a hyphen starts
    // a new word but an apostrophe does not: "l'hérault" becomes "L'hérault".
    const Case cases[] = {
        {"price 1234.5 in N2", [] { return Fr().FormatNumber(1234.5f, 2); }, "1\u00A0234,50"},
        {"9.9 in N2", [] { return Fr().FormatNumber(9.9f, 2); }, "9,90"},
        {"shortest 16.5f", [] { return Fr().FormatShortest(16.5f); }, "16,5"},
        {"shortest 12.5f", [] { return Fr().FormatShortest(12.5f); }, "12,5"},
        {"shortest 0.1f", [] { return Fr().FormatShortest(0.1f); }, "0,1"},
        {"shortest 4f", [] { return Fr().FormatShortest(4.0f); }, "4"},
        {"default date and time",
         [] {
             return Fr().FormatDateTime({2021, 9, 3, 14, 5, 9});
         },
         "03/09/2021 14:05:09"},
        {"title case", [] { return Fr().ToTitleCase("côtes-du-rhône l'hérault saint-émilion"); },
         "Côtes-Du-Rhône L'hérault Saint-Émilion"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST(Culture, NumberFormatRoundsAndGroups) {
    struct Case {
        double value;
        int decimals;
        const char* french;
        const char* invariant;
    };
    // Rounding comes before grouping and before the sign is chosen. So 999.995 carries over to
    // 1000.00 and gains a separator, and -0.001 becomes zero and loses its minus.
    const Case cases[] = {
        {0, 2, "0,00", "0.00"},
        {0.125, 2, "0,13", "0.13"}, // half away from zero on the digits as they read
        {-0.125, 2, "-0,13", "-0.13"},
        {-0.001, 2, "0,00", "0.00"}, // no "-0,00"
        {999.995, 2, "1\u00A0000,00", "1,000.00"},
        {1234567.891, 2, "1\u00A0234\u00A0567,89", "1,234,567.89"},
        {99.5, 0, "100", "100"},
        {12, 1, "12,0", "12.0"},
        {100, 2, "100,00", "100.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fr().FormatNumber(c.value, c.decimals), c.french) << c.value;
        EXPECT_EQ(Culture::Invariant().FormatNumber(c.value, c.decimals), c.invariant) << c.value;
    }
    // Widened to double, this float is about 1.004999995 and would round to 1,00. Its own shortest
    // digits, 1.005, must be the ones rounded.
    EXPECT_EQ(Fr().FormatNumber(1.005f, 2), "1,01"); // the float reads 1.005
    // Values that are not finite ignore the number of decimals.
    EXPECT_EQ(Fr().FormatNumber(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(Fr().FormatNumber(-std::numeric_limits<double>::infinity(), 2), "-\u221E");
}

TEST(Culture, ShortestFormRoundTrips) {
    EXPECT_EQ(Fr().FormatShortest(0.1), "0,1");
    EXPECT_EQ(Fr().FormatShortest(-2.5), "-2,5");
    // The shortest form never groups thousands here, unlike FormatNumber; very large and very
    // small values switch to an exponent of at least two digits.
    EXPECT_EQ(Fr().FormatShortest(1234567.0), "1234567");
    EXPECT_EQ(Fr().FormatShortest(1.5e20), "1,5E+20");
    EXPECT_EQ(Fr().FormatShortest(0.000001), "1E-06");
    EXPECT_EQ(Fr().FormatShortest(0.0), "0");
    EXPECT_EQ(Culture::Invariant().FormatShortest(12.5f), "12.5");
    // All 17 digits are needed, since fewer would read back as a neighbouring double such as 0.3.
    EXPECT_EQ(Culture::Invariant().FormatShortest(0.30000000000000004), "0.30000000000000004");
    for (double v : {0.1, 1.0 / 3, 123456.789, 5e-5, 1e14 + 0.5}) {
        auto back = Culture::Invariant().ParseNumber(Culture::Invariant().FormatShortest(v));
        ASSERT_TRUE(back) << v;
        // Compared exactly, not nearly: the text must bring back the very same double.
        EXPECT_EQ(*back, v);
    }
}

TEST(Culture, ParseNumberIsStrict) {
    const auto& inv = Culture::Invariant();
    EXPECT_EQ(inv.ParseNumber("12.5"), 12.5);
    EXPECT_EQ(inv.ParseNumber("-3"), -3);
    EXPECT_EQ(inv.ParseNumber("+3"), 3);
    EXPECT_EQ(inv.ParseNumber(".5"), 0.5);
    EXPECT_EQ(inv.ParseNumber("1e3"), 1000);
    EXPECT_EQ(inv.ParseNumber("2.5E-1"), 0.25);
    EXPECT_EQ(Fr().ParseNumber("12,5"), 12.5);
    // The whole text must be one number in the culture's own notation. Spaces, group separators,
    // hex and names such as "inf" are refused, and "1e999" fails because it overflows instead of
    // becoming infinity.
    for (const char* bad : {"", "-", ".", "1.2.3", "12,5", "1 000", " 1", "1 ", "1e", "1e+", "inf", "nan",
                            "0x10", "1e999", "--1"})
        EXPECT_FALSE(inv.ParseNumber(bad)) << bad;
    EXPECT_FALSE(Fr().ParseNumber("12.5"));
}

TEST(Culture, StrictDateParsing) {
    const char* pattern = "dd/MM/yyyy";
    EXPECT_EQ(Fr().ParseExact("03/09/2021", pattern), (DateTime{2021, 9, 3}));
    EXPECT_EQ(Fr().ParseExact("29/02/2024", pattern), (DateTime{2024, 2, 29}));
    EXPECT_EQ(Fr().ParseExact("31/12/1999", pattern), (DateTime{1999, 12, 31}));
    // The day must exist: 1900 is divisible by 4 but was no leap year, so its 29 February fails
    // while that of 2024 passes. "dd" and "MM" demand two digits, and nothing may follow the
    // match.
    for (const char* bad :
         {"30/02/2021", "31/04/2021", "29/02/2023", "29/02/1900", "00/01/2021", "01/13/2021", "1/02/2021",
          "01/2/2021", "01/02/21", "01-02-2021", "01/02/2021 ", "", "aa/bb/cccc", "01/02/20211"})
        EXPECT_FALSE(Fr().ParseExact(bad, pattern)) << bad;
    // Single letters accept one digit, and the seconds, absent from the pattern, become 0.
    EXPECT_EQ(Fr().ParseExact("3/9/2021 7:05", "d/M/yyyy H:mm"), (DateTime{2021, 9, 3, 7, 5, 0}));
    // Hours stop at 23, so midnight cannot be written as 24:00.
    EXPECT_FALSE(Fr().ParseExact("03/09/2021 24:00", "dd/MM/yyyy HH:mm"));
}

TEST(Culture, DatePatterns) {
    DateTime dt{2021, 9, 3, 4, 5, 6};
    EXPECT_EQ(Fr().FormatDate(dt), "03/09/2021");
    EXPECT_EQ(Culture::Invariant().FormatDateTime(dt), "09/03/2021 04:05:06");
    // Quote marks do not delimit literals here: they are copied to the output along with the "h"
    // between them.
    EXPECT_EQ(Fr().Format(dt, "d-M-yyyy H'h'mm"), "3-9-2021 4'h'05");
    // No separators are needed, because a change of letter ends a field.
    EXPECT_EQ(Fr().Format({2021, 12, 25}, "yyyyMMdd"), "20211225");
    auto now = DateTime::Now();
    EXPECT_TRUE(now.IsValid());
    EXPECT_GE(now.year, 2024);
}

TEST(Culture, TitleCase) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Letters after the first are lowered, so capitals do not survive. A leading digit counts as
    // the word's start, which keeps "1er" as it is, and runs of spaces are preserved.
    const Case cases[] = {
        {"FRANCE", "France"},
        {"VALLÉE DU RHÔNE", "Vallée Du Rhône"},
        {"l\u2019hérault", "L\u2019hérault"},
        {"rhône/alpes (nord)", "Rhône/Alpes (Nord)"},
        {"1er cru", "1er Cru"},
        {"  deux  espaces ", "  Deux  Espaces "},
        {"", ""},
        {"œil ÉTÉ", "Œil Été"},
    };
    for (const auto& c : cases) EXPECT_EQ(Fr().ToTitleCase(c.in), c.out) << c.in;
}

TEST(Culture, CurrentIsSettableAndFindable) {
    // Compared by address: Find hands out the shared instance, or null for an unknown name.
    EXPECT_EQ(Culture::Find("fr-FR"), &Culture::French());
    EXPECT_EQ(Culture::Find(""), &Culture::Invariant());
    EXPECT_EQ(Culture::Find("xx-YY"), nullptr);
    // Kept so that the process-wide setting can be restored for the tests that follow.
    const Culture& before = Culture::Current();
    Culture::SetCurrent(Culture::French());
    EXPECT_EQ(Culture::Current().FormatShortest(16.5f), "16,5");
    Culture::SetCurrent(before);
}

} // namespace
