#include "backend/server/TextFold.h"

#include "engine/strings/Ascii.h"
#include "engine/strings/Unicode.h"

namespace Backend {

std::string TextFold::Fold(std::string_view text) {
    return Engine::Strings::Unicode::ToLower(Engine::Strings::Unicode::RemoveDiacritics(text));
}

std::vector<std::string> TextFold::Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : Fold(text)) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes of multi-byte characters (œ, ß...) stay inside words, like the search index's tokenizer does.
        if (Engine::Strings::Ascii::IsLower(c) || Engine::Strings::Ascii::IsDigit(c) || byte >= 0x80) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

} // namespace Backend
