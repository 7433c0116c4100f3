/*
 * Decodes UTF-8 into code points with utf8proc, maps or classifies them, and encodes the results
 * again. Case mapping and the removal of diacritics read through ForEachCodePoint and write
 * through Append, and those two put in the replacement character where decoding or encoding fails.
 * FirstCharacters and IsValidUtf8 run their own decoding loops, because the callback gives neither
 * byte offsets nor a way to stop early.
 */
#include "engine/strings/Unicode.h"

#include <cstdlib>
#include <memory>
#include <utf8proc.h>

namespace Engine::Strings {

namespace {
constexpr char32_t Replacement = 0xFFFD;

// Each code point maps to exactly one other, but its UTF-8 length may change, so the reserved size
// is only a first estimate.
std::string MapEach(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::string out;
    out.reserve(text.size());
    Unicode::ForEachCodePoint(text, [&](char32_t c) { Unicode::Append(out, static_cast<char32_t>(map(c))); });
    return out;
}
} // namespace

void Unicode::ForEachCodePoint(std::string_view text, const std::function<void(char32_t)>& visit) {
    auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    std::size_t at = 0;
    while (at < text.size()) {
        utf8proc_int32_t c = 0;
        auto used = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &c);
        // An invalid sequence moves the position by a single byte, which guarantees progress and
        // lets decoding pick up again at the next valid character. Two stray bytes therefore give
        // two replacement characters.
        if (used <= 0) {
            visit(Replacement);
            ++at;
            continue;
        }
        visit(static_cast<char32_t>(c));
        at += static_cast<std::size_t>(used);
    }
}

void Unicode::Append(std::string& out, char32_t codePoint) {
    utf8proc_uint8_t buffer[4];
    auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), buffer);
    // Values above 0x10FFFF cannot be encoded and report length 0. Four bytes is the longest
    // encoding, hence the buffer size.
    if (length == 0) length = utf8proc_encode_char(Replacement, buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

std::string Unicode::ToLower(std::string_view text) { return MapEach(text, utf8proc_tolower); }

std::string Unicode::ToUpper(std::string_view text) { return MapEach(text, utf8proc_toupper); }

char32_t Unicode::ToTitle(char32_t codePoint) {
    return static_cast<char32_t>(utf8proc_totitle(static_cast<utf8proc_int32_t>(codePoint)));
}

std::string Unicode::RemoveDiacritics(std::string_view text) {
    std::string decomposed;
    ForEachCodePoint(text, [&](char32_t c) {
        utf8proc_int32_t parts[32];
        int lastBoundClass = 0;
        auto count = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), parts, 32, UTF8PROC_DECOMPOSE,
                                             &lastBoundClass);
        // A count above 32 means the parts did not fit in the buffer, and a negative one is an
        // error; either way the character is kept unchanged.
        if (count < 0 || count > 32) {
            Append(decomposed, c);
            return;
        }
        // "ç" splits into "c" and a combining cedilla, and the cedilla is dropped as a nonspacing
        // mark.
        for (int i = 0; i < count; ++i)
            if (utf8proc_category(parts[i]) != UTF8PROC_CATEGORY_MN)
                Append(decomposed, static_cast<char32_t>(parts[i]));
    });
    utf8proc_uint8_t* raw = nullptr;
    // Joins again what was split without losing a part: a Hangul syllable falls into several
    // letters above, none of them a mark, and becomes one code point here.
    auto length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(decomposed.data()),
                               static_cast<utf8proc_ssize_t>(decomposed.size()), &raw,
                               static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // utf8proc allocates the result with malloc, so it must be released with free. Taking
    // ownership before the length check covers the error path too.
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> composed(raw, &std::free);
    if (length < 0) return decomposed;
    return std::string(reinterpret_cast<const char*>(composed.get()), static_cast<std::size_t>(length));
}

Unicode::Prefix Unicode::FirstCharacters(std::string_view text, std::size_t count) {
    auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    std::size_t at = 0;
    std::size_t characters = 0;
    for (; characters < count && at < text.size(); ++characters) {
        utf8proc_int32_t c = 0;
        const auto used = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &c);
        // Steps over an invalid byte as ForEachCodePoint does, so both count characters alike.
        at += used <= 0 ? 1 : static_cast<std::size_t>(used);
    }
    // The text is a view into the caller's buffer and must not outlive it. For "éa" and a count of
    // 1 it spans 2 bytes and 1 character.
    return {text.substr(0, at), characters};
}

bool Unicode::IsValidUtf8(std::string_view text) {
    auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    std::size_t at = 0;
    while (at < text.size()) {
        utf8proc_int32_t c = 0;
        auto used = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &c);
        if (used <= 0) return false;
        at += static_cast<std::size_t>(used);
    }
    return true;
}

bool Unicode::IsLetter(char32_t codePoint) {
    auto category = utf8proc_category(static_cast<utf8proc_int32_t>(codePoint));
    // Relies on utf8proc numbering the letter categories in a row: Lu, Ll, Lt, Lm, Lo.
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool Unicode::IsLetterDigitOrMark(char32_t codePoint) {
    auto category = utf8proc_category(static_cast<utf8proc_int32_t>(codePoint));
    // The mark categories Mn, Mc and Me follow the letters directly, so one range covers both. The
    // number range also takes in signs such as "²".
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_ME) ||
           (category >= UTF8PROC_CATEGORY_ND && category <= UTF8PROC_CATEGORY_NO);
}

} // namespace Engine::Strings
