#pragma once
#include "engine/ui/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A stretch of text drawn with one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<Color> color;

    bool operator==(const TextRun&) const = default;
};

// Mark-up of UI texts: <b>, <i>, <u>, <color=name> and <color=#RRGGBB[AA]>, nested. A tag that is not
// one of these, or a closing tag with nothing of its kind open, is plain text; a tag left open lasts to
// the end.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view markup);
    // The text without its mark-up.
    static std::string Strip(std::string_view markup);
    // Code points of the text without mark-up: what a typing effect counts.
    static std::size_t VisibleCharacterCount(std::string_view markup);
    static std::size_t CodePointCount(std::string_view utf8);
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace Engine
