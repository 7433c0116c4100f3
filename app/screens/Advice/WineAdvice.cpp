/*
 * Splits an advice's answer into words and makes its cut version from them.
 */
#include "app/screens/Advice/WineAdvice.h"

namespace Advice {

std::vector<std::string> WineAdvice::AnswerWords() const {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = answer.find(' ', start);
        // On the last word `space` is npos, and substr stops at the end. An empty answer gives one
        // empty word.
        words.push_back(answer.substr(start, space - start));
        if (space == std::string::npos) return words;
        start = space + 1;
    }
}

std::string WineAdvice::GenerateShortAnswer() const {
    const auto words = AnswerWords();
    std::string text;
    for (int i = 0; i < maxWord && i < static_cast<int>(words.size()); ++i) {
        text += words[static_cast<std::size_t>(i)];
        // Below maxWord words the text ends in a space, without "…".
        text += i == maxWord - 1 ? "…" : " ";
    }
    return text;
}

} // namespace Advice
