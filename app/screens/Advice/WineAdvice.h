#pragma once
#include <string>
#include <vector>

namespace Advice {

// One question of the advice list with its answer. A long answer is shown cut after `maxWord` words.
class WineAdvice {
public:
    static constexpr int maxWord = 38;

    std::string question;
    std::string answer;

    const std::string& Question() const { return question; }
    const std::string& Answer() const { return answer; }
    // The answer split at every space; two spaces in a row give an empty word.
    std::vector<std::string> AnswerWords() const;
    int AnswerWordCount() const { return static_cast<int>(AnswerWords().size()); }
    std::string ShortAnswer() const { return GenerateShortAnswer(); }
    // The first `maxWord` words, a space after each but the last, which is followed by "…".
    std::string GenerateShortAnswer() const;

    bool operator==(const WineAdvice&) const = default;
};

} // namespace Advice
