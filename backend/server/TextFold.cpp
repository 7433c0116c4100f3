#include "backend/server/TextFold.h"

#include <cstdlib>

#include <utf8proc.h>

namespace Backend {

std::string TextFold::Fold(std::string_view text) {
    utf8proc_uint8_t* folded = nullptr;
    // Composing after the marks are stripped gives NFC without them.
    auto options = static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STRIPMARK | UTF8PROC_CASEFOLD);
    auto length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                               static_cast<utf8proc_ssize_t>(text.size()), &folded, options);
    if (length < 0) {
        // Ill-formed UTF-8: fold the ASCII letters only, so such a text still matches what it can.
        std::string ascii(text);
        for (auto& c : ascii)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return ascii;
    }
    std::string result(reinterpret_cast<char*>(folded), static_cast<std::size_t>(length));
    std::free(folded);
    return result;
}

std::vector<std::string> TextFold::Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : Fold(text)) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes of multi-byte characters (œ, ß...) stay inside words, like the search index's tokenizer does.
        if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte >= 0x80) {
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
