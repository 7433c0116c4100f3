/*
 * Turns marked-up text into runs of a single style each. Parse walks the markup once, collecting
 * plain bytes in a pending string; when ReadTag recognises a tag, the pending text is flushed with
 * the old style before the tag changes it. Strip and VisibleCharacterCount are built on Parse, so
 * they agree with it on which angle brackets are tags and which are text.
 */
#include "engine/ui/RichText.h"

#include "engine/strings/Ascii.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

// The '>' must be among the 32 characters after '<', so a tag body has at most 31 characters.
constexpr std::size_t MaxTagLength = 32;

constexpr std::array<std::pair<std::string_view, Color>, 14> NamedColors{{
    {"black", {0, 0, 0}},
    {"white", {1, 1, 1}},
    {"red", {1, 0, 0}},
    {"green", {0, 0.5f, 0}},
    {"lime", {0, 1, 0}},
    {"blue", {0, 0, 1}},
    {"yellow", {1, 1, 0}},
    {"cyan", {0, 1, 1}},
    {"magenta", {1, 0, 1}},
    {"orange", {1, 0.647f, 0}},
    {"purple", {0.5f, 0, 0.5f}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
    {"brown", {0.647f, 0.165f, 0.165f}},
}};

enum class TagKind { Bold, Italic, Underline, Color };

struct Tag {
    TagKind kind;
    bool closing;
    // Set for an opening Color tag and empty otherwise, so Parse may dereference it there without
    // a check.
    std::optional<Color> color;
};

// Reads the tag whose text (without the angle brackets) is `body`.
std::optional<Tag> ReadTag(std::string_view body) {
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    if (body == "b") return Tag{TagKind::Bold, closing, {}};
    if (body == "i") return Tag{TagKind::Italic, closing, {}};
    if (body == "u") return Tag{TagKind::Underline, closing, {}};
    if (closing && body == "color") return Tag{TagKind::Color, true, {}};
    if (!closing && body.starts_with("color=")) {
        std::string_view value = body.substr(6);
        // Quotes are removed only as a matching pair. The size check keeps a lone quote from
        // serving as both ends, where size() - 2 would wrap round.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (auto color = RichText::ParseColor(value)) return Tag{TagKind::Color, false, color};
    }
    return std::nullopt;
}

// Counters rather than flags, so text stays bold until each nested bold tag is closed. The last
// entry in colors is the current one, and closing it brings back the colour around it.
struct Style {
    int bold = 0, italic = 0, underline = 0;
    std::vector<Color> colors;
};

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (value.starts_with('#')) {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        // Alpha stays 1 when only six digits are given. For "FF8000" the pass with i = 2 reads 8
        // and 0, giving 128 / 255, about 0.502, for green.
        std::array<float, 4> channels{0, 0, 0, 1};
        for (std::size_t i = 0; i < value.size(); i += 2) {
            const int hi = Strings::Ascii::HexValue(value[i]), lo = Strings::Ascii::HexValue(value[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    for (const auto& [name, color] : NamedColors) {
        if (Strings::Ascii::EqualsIgnoreCase(value, name)) return color;
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    std::vector<TextRun> runs;
    Style style;
    std::string pending;
    // Adjacent runs of equal style are merged, so a bold pair with nothing inside does not split
    // the text around it. The clear is needed after the move, which leaves the string's contents
    // unspecified.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run{std::move(pending), style.bold > 0, style.italic > 0, style.underline > 0, std::nullopt};
        if (!style.colors.empty()) run.color = style.colors.back();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.bold == run.bold && last.italic == run.italic && last.underline == run.underline &&
                last.color == run.color) {
                last.text += run.text;
                pending.clear();
                return;
            }
        }
        runs.push_back(std::move(run));
        pending.clear();
    };
    std::size_t i = 0;
    while (i < markup.size()) {
        const char c = markup[i];
        // Tags are short: looking no further keeps a text full of stray '<' linear.
        const std::size_t end =
            c == '<' ? markup.substr(i + 1, MaxTagLength).find('>') : std::string_view::npos;
        // `end` counts from the character after '<', `close` from the start of the markup. In
        // "a<b>", i is 1, end is 1 and close is 3.
        const std::size_t close = end == std::string_view::npos ? end : i + 1 + end;
        std::optional<Tag> tag;
        if (close != std::string_view::npos) tag = ReadTag(markup.substr(i + 1, end));
        if (tag) {
            int* counter = tag->kind == TagKind::Bold        ? &style.bold
                           : tag->kind == TagKind::Italic    ? &style.italic
                           : tag->kind == TagKind::Underline ? &style.underline
                                                             : nullptr;
            const bool open = counter ? *counter > 0 : !style.colors.empty();
            // Dropping the tag lets control fall through, so its '<' is added as plain text and
            // the scan goes on one character later.
            if (tag->closing && !open) {
                tag.reset();
            } else {
                flush();
                if (counter)
                    *counter += tag->closing ? -1 : 1;
                else if (tag->closing)
                    style.colors.pop_back();
                else
                    style.colors.push_back(*tag->color);
                i = close + 1;
                continue;
            }
        }
        pending += c;
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view markup) {
    std::string text;
    for (const TextRun& run : Parse(markup)) text += run.text;
    return text;
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx): a two-byte letter such
// as C3 A9 counts once. The encoding is not validated.
std::size_t RichText::CodePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::size_t RichText::VisibleCharacterCount(std::string_view markup) { return CodePointCount(Strip(markup)); }

} // namespace Engine
