#pragma once
#include "engine/core/Result.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Content {

// The taste quiz as authored in assets/content/orvelle_quiz.json: seven questions in asking order, the four
// answers of the first one (the morning coffee), the four answers shared by the five taste questions (how
// much one likes what they name), the four price bands in the service's order, and the rating label's
// template ("{0}" stands for the rating).
struct QuizContent {
    static constexpr std::size_t QuestionCount = 7;
    using Answers = std::array<std::string, 4>;

    std::vector<std::string> questions;
    Answers coffeeAnswers;
    Answers tasteAnswers;
    Answers priceAnswers;
    std::string ratingTemplate;

    static Engine::Result<QuizContent> Parse(std::string_view json);
    static Engine::Result<QuizContent> Load(const std::filesystem::path& file);
    // The quiz shipped with the app, read once; empty (logged) when its file is missing or wrong.
    static const QuizContent& Shipped();
};

} // namespace Content
