#pragma once
#include "engine/render/HexColor.h"
#include "engine/render/RectF.h"
#include "engine/ui/RichText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Render {

class FontFace;
class FontFamily;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a label is laid out. The style applies to every run, which may add bold, italic, underline and a
// colour of its own. The label's colour is not part of the layout, so fading a label never lays it out again.
struct TextSettings {
    const FontFamily* family = nullptr;
    bool bold = false, italic = false, underline = false;
    float pixelSize = 16;
    float lineSpacing = 1;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    // Drops the lines below the box.
    bool truncate = false;
    // Cuts what does not fit the box (lines below it, or the end of an unwrapped line) and ends with "…".
    bool ellipsis = false;
    float width = 0, height = 0; // the box; 0 means unbounded

    bool operator==(const TextSettings&) const = default;
};

// A glyph on its pen position: x from the box's left, y the baseline from the box's top, in pixels.
// Without a colour of its run it takes the label's.
struct PlacedGlyph {
    const FontFace* face;
    std::uint32_t glyph;
    float x, y;
    std::optional<Color> color;
};

struct UnderlineBar {
    RectF rect;
    std::optional<Color> color;
};

// Shaped, broken and aligned text, ready to draw. Building it is the expensive part; it is cached per label.
class TextLayout {
public:
    static TextLayout Build(const std::vector<Engine::TextRun>& runs, const TextSettings& settings);

    const std::vector<PlacedGlyph>& Glyphs() const { return _glyphs; }
    const std::vector<UnderlineBar>& Underlines() const { return _underlines; }
    int LineCount() const { return _lineCount; }
    int PixelSize() const { return _pixelSize; }
    // The extent of the laid out lines, from the box's top-left.
    float ContentWidth() const { return _contentWidth; }
    float ContentHeight() const { return _contentHeight; }
    // What the lines cover as aligned in the box, from its top-left; empty without lines.
    const RectF& LinesBox() const { return _linesBox; }

private:
    std::vector<PlacedGlyph> _glyphs;
    std::vector<UnderlineBar> _underlines;
    int _lineCount = 0;
    int _pixelSize = 0;
    float _contentWidth = 0, _contentHeight = 0;
    RectF _linesBox;
};

} // namespace Engine::Render
