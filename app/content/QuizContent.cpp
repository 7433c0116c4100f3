/*
 * Reads the quiz texts from JSON and accepts them only when complete. Shipped loads the app's file
 * through Load, which passes its text to Parse; Parse checks the rating template and the four
 * lists before it fills the result. A failure comes back as an error text, which Shipped logs
 * before falling back to an empty quiz.
 */
#include "app/content/QuizContent.h"

#include "app/core/Static/AppFolders.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"

#include <fstream>
#include <sstream>

namespace Content {

namespace {

// Every text of the array, which must hold exactly `count` of them, none empty.
Engine::Result<std::vector<std::string>> Texts(Engine::Json::JsonValue array, std::string_view name,
                                               std::size_t count) {
    if (array.Size() != count) return Engine::Fail("quiz: {} needs {} texts", name, count);
    std::vector<std::string> texts;
    for (Engine::Json::JsonValue item : array.Items()) {
        if (item.GetStringView().empty()) return Engine::Fail("quiz: {} has an empty text", name);
        texts.emplace_back(item.GetStringView());
    }
    return texts;
}

Engine::Result<QuizContent::Answers> FourAnswers(Engine::Json::JsonValue array, std::string_view name) {
    auto texts = Texts(array, name, 4);
    if (!texts) return std::move(texts).TakeError();
    QuizContent::Answers answers;
    // Texts has made sure of exactly four entries, so this fills every slot of the array and
    // writes none beyond it.
    std::move(texts->begin(), texts->end(), answers.begin());
    return answers;
}

} // namespace

Engine::Result<QuizContent> QuizContent::Parse(std::string_view json) {
    const auto document = Engine::Json::JsonDocument::Parse(json);
    if (!document.Ok()) return Engine::Fail("quiz: not JSON ({})", document.Error());
    QuizContent quiz;
    quiz.ratingTemplate = document["ratingTemplate"].GetString();
    // The message goes in as a std::string, because its own "{0}" would read as a placeholder in a
    // format string.
    if (quiz.ratingTemplate.find("{0}") == std::string::npos)
        return Engine::Fail(std::string("quiz: the rating template has no {0}"));
    auto questions = Texts(document["questions"], "questions", QuestionCount);
    auto coffee = FourAnswers(document["coffeeAnswers"], "coffeeAnswers");
    auto taste = FourAnswers(document["tasteAnswers"], "tasteAnswers");
    auto price = FourAnswers(document["priceAnswers"], "priceAnswers");
    // All four lists are parsed before any error is returned, and the first in this order is
    // reported: with both coffee and price wrong, the coffee error. The test relies on ErrorText
    // being empty after a success.
    for (const std::string* error :
         {&questions.ErrorText(), &coffee.ErrorText(), &taste.ErrorText(), &price.ErrorText()})
        if (!error->empty()) return Engine::Fail("{}", *error);
    quiz.questions = std::move(questions).Value();
    quiz.coffeeAnswers = std::move(coffee).Value();
    quiz.tasteAnswers = std::move(taste).Value();
    quiz.priceAnswers = std::move(price).Value();
    return quiz;
}

Engine::Result<QuizContent> QuizContent::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Engine::Fail("quiz: cannot read {}", file.string());
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

const QuizContent& QuizContent::Shipped() {
    // Initialised on the first call and kept until the program ends, so a failed load is not tried
    // again.
    static const QuizContent quiz = [] {
        auto loaded = Load(Static::AppFolders::Assets() / "content" / "orvelle_quiz.json");
        if (!loaded) Engine::Log::Error(loaded.ErrorText());
        // The fallback has no questions at all, so callers must check the size before indexing up
        // to QuestionCount.
        return std::move(loaded).ValueOr({});
    }();
    return quiz;
}

} // namespace Content
