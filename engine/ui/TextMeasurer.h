#pragma once
#include "engine/core/Vector2.h"

#include <cstddef>
#include <string_view>

namespace Engine {

class Text;

// Measures texts for the layout. The runtime's default estimates from the font size alone (glyphs half
// as wide as the size is tall); a renderer with real fonts installs its own with SetService.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    static TextMeasurer& Current();

    // The size of the text's visible characters laid out in lines no wider than `maxWidth` (no limit
    // when it is zero or less, or when the text does not wrap).
    virtual Vector2 Measure(const Text& text, float maxWidth) const;
    // How wide `line` (plain text, one line) is drawn in the style of `text`.
    float LineWidth(const Text& text, std::string_view line) const;
    // The byte offset in `line` of the code point boundary nearest to `x` from its start.
    std::size_t OffsetAt(const Text& text, std::string_view line, float x) const;

protected:
    // How wide one code point is drawn.
    virtual float Advance(const Text& text, std::string_view codePoint) const;
};

} // namespace Engine
