#include "app/scenes/FontTextMeasurer.h"

#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/Text.h"

namespace AppScenes {

namespace {
// Texts come and go with lists' items: past this many, the kept measures start again.
constexpr std::size_t MaxKept = 4096;
constexpr float RoundingAllowance = 0.08f;
} // namespace

Engine::Vector2 FontTextMeasurer::Measure(const Engine::Text& text, float maxWidth) const {
    const std::string& font = text.GetFont().empty() ? _fonts.DefaultFamily() : text.GetFont();
    const Engine::Render::FontFamily* family = _fonts.Find(font);
    if (!family) return TextMeasurer::Measure(text, maxWidth);
    const bool wrap = text.GetWordWrap() && maxWidth > 0;
    const float width = wrap ? maxWidth : 0;
    auto it = _kept.find(&text);
    if (it != _kept.end()) {
        const Kept& k = it->second;
        if (k.text == text.GetText() && k.font == font && k.size == text.GetFontSize() &&
            k.spacing == text.GetLineSpacing() && k.width == width && k.style == text.GetStyle() &&
            k.wrap == wrap)
            return k.measure;
    }
    Engine::Render::TextSettings s;
    s.family = family;
    s.pixelSize = text.GetFontSize();
    s.bold = (text.GetStyle() & Engine::Text::Bold) != 0;
    s.italic = (text.GetStyle() & Engine::Text::Italic) != 0;
    s.lineSpacing = text.GetLineSpacing();
    s.wrap = wrap;
    s.width = width;
    const auto layout = Engine::Render::TextLayout::Build(text.GetRuns(), s);
    // Drawn on a small screen, glyph metrics are rounded to whole pixels and lines grow a little: the
    // allowance keeps the last line inside a box sized to the measure.
    const Engine::Vector2 measure{layout.ContentWidth() * (1 + RoundingAllowance),
                                  layout.ContentHeight() + text.GetFontSize() * RoundingAllowance * 2};
    if (_kept.size() >= MaxKept) _kept.clear();
    _kept[&text] = {text.GetText(), font,   text.GetFontSize(), text.GetLineSpacing(), width, text.GetStyle(),
                    wrap,           measure};
    return measure;
}

} // namespace AppScenes
