/*
 * Checks the quiz texts that ship with the app and the rules a quiz file must meet to be accepted.
 * Load reads a file and Parse takes the JSON text, and both return a result that holds either the
 * quiz or an error text. The first test loads the real asset, so editing its wording or the order
 * of its answers can break it. The second feeds Parse small documents.
 */
#include "app/content/QuizContent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Content::QuizContent;

const std::string Shipped = std::string(ZEV21_SOURCE_DIR) + "/assets/content/orvelle_quiz.json";

// Every text the quiz shows.
std::vector<std::string> Texts(const QuizContent& quiz) {
    // Gathered into one list so that the typographic checks cover questions, answers and the
    // rating template alike.
    std::vector<std::string> texts(quiz.questions.begin(), quiz.questions.end());
    for (const auto* answers : {&quiz.coffeeAnswers, &quiz.tasteAnswers, &quiz.priceAnswers})
        texts.insert(texts.end(), answers->begin(), answers->end());
    texts.push_back(quiz.ratingTemplate);
    return texts;
}

TEST(QuizContent, TheShippedQuizHasSevenQuestionsInTypographicFrench) {
    const auto quiz = QuizContent::Load(Shipped);
    ASSERT_TRUE(quiz) << quiz.ErrorText();
    ASSERT_EQ(quiz->questions.size(), 7u);
    for (const std::string& question : quiz->questions)
        EXPECT_TRUE(question.ends_with("\u00a0?")) << question;
    for (const std::string& text : Texts(*quiz)) {
        EXPECT_EQ(text.find('\''), std::string::npos) << "a typographic apostrophe: " << text;
        for (char mark : {'?', ':', '!', ';'}) {
            // Looks at each occurrence of the mark, not just the first. The no-break space takes
            // two bytes in UTF-8, so it must start at at - 2; a mark in the first two bytes of a
            // text has no room for it and fails.
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
                EXPECT_TRUE(at >= 2 && text.compare(at - 2, 2, "\u00a0") == 0)
                    << "a no-break space before \"" << mark << "\": " << text;
        }
        EXPECT_EQ(text.find("  "), std::string::npos) << text;
    }
    // The price bands in the service's order: 8, 15, 12 euros, then no limit.
    EXPECT_NE(quiz->priceAnswers[0].find("8\u00a0€"), std::string::npos);
    EXPECT_NE(quiz->priceAnswers[1].find("15\u00a0€"), std::string::npos);
    EXPECT_NE(quiz->priceAnswers[2].find("12\u00a0€"), std::string::npos);
    EXPECT_EQ(quiz->priceAnswers[3].find("€"), std::string::npos);
}

TEST(QuizContent, AQuizThatIsIncompleteIsRefusedWithTheReason) {
    const std::string four = R"(["a", "b", "c", "d"])";
    const std::string seven = R"(["1", "2", "3", "4", "5", "6", "7"])";
    // The arguments are pasted in as raw JSON, except the rating, which is put between quotes. The
    // refused documents built with it have a single defect, so the reason reported must be the one
    // for that defect.
    const auto quiz = [&](const std::string& questions, const std::string& coffee, const std::string& price,
                          const std::string& rating) {
        return R"({"questions": )" + questions + R"(, "coffeeAnswers": )" + coffee + R"(, "tasteAnswers": )" +
               four + R"(, "priceAnswers": )" + price + R"(, "ratingTemplate": ")" + rating + "\"}";
    };
    struct Case {
        std::string json;
        const char* reason; // empty: accepted
    } cases[] = {
        {quiz(seven, four, four, "{0}/5"), ""},
        {quiz(R"(["1", "2", "3", "4", "5", "6"])", four, four, "{0}/5"), "questions needs 7 texts"},
        {quiz(seven, R"(["a", "b", "c"])", four, "{0}/5"), "coffeeAnswers needs 4 texts"},
        {quiz(seven, four, R"(["a", "", "c", "d"])", "{0}/5"), "priceAnswers has an empty text"},
        {quiz(seven, four, four, "sur 5"), "the rating template has no {0}"},
        {"not json", "not JSON"},
    };
    for (const Case& c : cases) {
        const auto parsed = QuizContent::Parse(c.json);
        // A reason that starts with the terminating zero is the empty string, which marks the row
        // that must be accepted.
        EXPECT_EQ(parsed.Ok(), *c.reason == 0) << c.json;
        // Finding an empty string succeeds at 0 in any text, so this line checks nothing for the
        // accepted row.
        EXPECT_NE(parsed.ErrorText().find(c.reason), std::string::npos) << parsed.ErrorText();
    }
    // A file that does not exist gives a failed result too, not an empty quiz.
    EXPECT_FALSE(QuizContent::Load(std::string(ZEV21_SOURCE_DIR) + "/assets/content/none.json"));
}

} // namespace
