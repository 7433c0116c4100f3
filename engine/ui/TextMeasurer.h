#pragma once
#include "engine/core/Vector2.h"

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

protected:
    // How wide one code point is drawn.
    virtual float Advance(const Text& text, std::string_view codePoint) const;
};

} // namespace Engine
