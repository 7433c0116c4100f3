#include "engine/render/text/FontTextMeasurer.h"

#include "engine/core/Transform.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Engine::Render {

Vector2 FontTextMeasurer::Measure(const Text& text, float maxWidth) const {
    TextSettings s;
    s.family = _fonts.Find(text.GetFont().empty() ? _fonts.DefaultFamily() : text.GetFont());
    if (!s.family) return TextMeasurer::Measure(text, maxWidth);
    // Laid out at the pixel size it is drawn at, whose rounding changes line heights and breaks, then
    // given back in the layout's units.
    float scale = std::abs(text.GetTransform().GetLossyScale().x);
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    s.pixelSize = text.GetFontSize() * scale;
    s.bold = (text.GetStyle() & Text::Bold) != 0;
    s.italic = (text.GetStyle() & Text::Italic) != 0;
    s.lineSpacing = text.GetLineSpacing();
    s.wrap = text.GetWordWrap() && maxWidth > 0;
    s.width = s.wrap ? maxWidth * scale : 0;
    const TextLayout& layout = (s.wrap ? _bounded : _unbounded).Get(&text, text.GetRuns(), s);
    return {layout.ContentWidth() / scale, layout.ContentHeight() / scale};
}

void FontTextMeasurer::EndFrame() {
    _unbounded.EndFrame();
    _bounded.EndFrame();
}

} // namespace Engine::Render
