/*
 * Estimates how much room a text takes, walking its UTF-8 bytes by code point. The widths come
 * from the virtual Advance, so a subclass that overrides it changes LineWidth, OffsetAt and the
 * default Measure together. Measure wraps in a single pass over the text's runs and remembers just
 * the widths of the current line and word.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Engine {

TextMeasurer& TextMeasurer::Current() { return Runtime::Current().Service<TextMeasurer>(); }

float TextMeasurer::Advance(const Text& text, std::string_view) const {
    return text.GetFontSize() * ((text.GetStyle() & Text::Bold) ? 0.55f : 0.5f);
}

namespace {

std::size_t CodePointLength(std::string_view text, std::size_t at) {
    // Starts at 1 so that the loops calling this move forward even on a stray continuation byte
    // (10xxxxxx).
    std::size_t n = 1;
    while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
    return n;
}

} // namespace

float TextMeasurer::LineWidth(const Text& text, std::string_view line) const {
    float width = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n = CodePointLength(line, i);
        width += Advance(text, line.substr(i, n));
        i += n;
    }
    return width;
}

std::size_t TextMeasurer::OffsetAt(const Text& text, std::string_view line, float x) const {
    float left = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n = CodePointLength(line, i);
        const float advance = Advance(text, line.substr(i, n));
        // The middle of a glyph decides: with advances of 10, x = 4 gives offset 0 and x = 5 the
        // offset after the first glyph.
        if (x < left + advance / 2) return i;
        left += advance;
        i += n;
    }
    return line.size();
}

Vector2 TextMeasurer::Measure(const Text& text, float maxWidth) const {
    const bool wrap = text.GetWordWrap() && maxWidth > 0;
    float widest = 0, line = 0, word = 0;
    int lines = 0;
    bool any = false;
    auto endLine = [&] {
        widest = std::max(widest, line);
        line = 0;
        ++lines;
    };
    auto place = [&](float advance, bool space) {
        any = true;
        // With advances of 10 and a limit of 50, "aaa bbb" overflows at the second b: the first b
        // (10) is carried over, the closed line keeps 40 with its trailing space, and the new one
        // grows to 30.
        if (wrap && line + advance > maxWidth && line > 0) {
            // Move the word being written onto a new line, or break it when it alone is too wide.
            const float carried = space || word >= maxWidth ? 0 : word;
            line -= carried;
            endLine();
            line = carried;
            if (space) return;
        }
        line += advance;
        word = space ? 0 : word + advance;
    };
    for (const TextRun& run : text.GetRuns()) {
        const std::string& s = run.text;
        for (std::size_t i = 0; i < s.size();) {
            std::size_t n = 1;
            while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
            const std::string_view cp(s.data() + i, n);
            i += n;
            if (cp == "\n") {
                endLine();
                word = 0;
                continue;
            }
            place(Advance(text, cp), cp == " ");
        }
    }
    // The last line has no '\n' to close it. So "a\n" counts two lines, while an empty text has
    // none and height 0.
    if (any || lines > 0) endLine();
    const float lineHeight = text.GetFontSize() * 1.2f * text.GetLineSpacing();
    return {widest, float(lines) * lineHeight};
}

} // namespace Engine
