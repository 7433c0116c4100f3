/*
 * Turns styled text runs into glyphs and underline bars at pixel positions, y down from the top of
 * the box. The runs are split into paragraphs at newlines, each paragraph is shaped with HarfBuzz
 * and broken into lines, lines that do not fit are cut or given an ellipsis, and the rest is
 * aligned and placed. Each shaped glyph carries the index of its run, through which face, colour
 * and underline are found again at every stage.
 */
#include "engine/render/text/TextLayout.h"

#include "engine/render/text/FontFace.h"
#include "engine/render/text/FontFamily.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Engine::Render {

namespace {

// Three bytes of UTF-8, the length that ellipsize passes to Shape.
constexpr const char* Ellipsis = "\xE2\x80\xA6";

// Advance and offsets are in pixels, with dy still upwards as HarfBuzz gives it; style is an index
// into the runs, and space marks where a line may break or be trimmed.
struct Shaped {
    const FontFace* face;
    std::uint32_t glyph;
    float advance, dx, dy;
    int style;
    bool space;
};

using Line = std::vector<Shaped>;

// The text of all runs between two newlines, joined; each segment is the byte range that one run
// contributed.
struct Paragraph {
    std::string text;
    struct Segment {
        std::size_t start, length;
        int style;
    };
    std::vector<Segment> segments;
};

using BufferPtr = std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)>;

// Appends the glyphs of one segment to `out`. The whole paragraph is passed with the segment's
// range, so HarfBuzz sees the neighbouring text as context, and the clusters it returns are byte
// offsets into the whole paragraph.
void Shape(const std::string& text, std::size_t start, std::size_t length, const FontFace& face, float px,
           int style, hb_buffer_t* buffer, std::vector<Shaped>& out) {
    hb_buffer_reset(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(start),
                       static_cast<int>(length));
    hb_buffer_guess_segment_properties(buffer);
    // A fixed language replaces the one guessed from the process locale, so shaping does not vary
    // with the machine's settings.
    hb_buffer_set_language(buffer, hb_language_from_string("fr", -1));
    hb_shape(face.Shaper(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // Font units to pixels: with 1000 units per em at 20 pixels, an advance of 500 becomes 10.
    const float scale = px / face.UnitsPerEm();
    for (unsigned i = 0; i < count; ++i) {
        const char c = text[info[i].cluster];
        out.push_back({&face, info[i].codepoint, pos[i].x_advance * scale, pos[i].x_offset * scale,
                       pos[i].y_offset * scale, style, c == ' ' || c == '\t'});
    }
}

// Runs "a\nb" and "c" give the paragraphs "a" and "bc", the second with one segment per run. A
// trailing newline leaves an empty paragraph at the end, and no runs at all still give one.
std::vector<Paragraph> SplitParagraphs(const std::vector<Engine::TextRun>& runs) {
    std::vector<Paragraph> paragraphs(1);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& text = runs[r].text;
        std::size_t from = 0;
        while (from <= text.size()) {
            std::size_t newline = text.find('\n', from);
            std::size_t to = newline == std::string::npos ? text.size() : newline;
            if (to > from) {
                Paragraph& p = paragraphs.back();
                p.segments.push_back({p.text.size(), to - from, static_cast<int>(r)});
                p.text.append(text, from, to - from);
            }
            if (newline == std::string::npos) break;
            paragraphs.emplace_back();
            from = newline + 1;
        }
    }
    return paragraphs;
}

// Trailing spaces do not count, so they neither shift aligned text nor make a line too wide.
float LineWidth(const Line& line) {
    std::size_t end = line.size();
    while (end > 0 && line[end - 1].space) --end;
    float w = 0;
    for (std::size_t i = 0; i < end; ++i) w += line[i].advance;
    return w;
}

// Greedy breaking: each line takes glyphs until one would pass the width, then ends at the last
// space, or right before that glyph if there was none. With glyphs and spaces 10 wide and a width
// of 50, "aaa bbb" overflows at the second b (60) and becomes "aaa" and "bbb". An empty paragraph
// yields an empty line, which keeps its height. Without wrapping the paragraph stays one line.
void BreakParagraph(const std::vector<Shaped>& items, bool wrap, float width, std::vector<Line>& lines) {
    if (items.empty()) {
        lines.emplace_back();
        return;
    }
    std::size_t start = 0;
    while (start < items.size()) {
        float x = 0;
        std::size_t end = items.size(), next = items.size(), lastSpace = std::string::npos;
        for (std::size_t i = start; i < items.size(); ++i) {
            if (items[i].space)
                lastSpace = i;
            else if (wrap && width > 0 && i > start && x + items[i].advance > width) {
                end = lastSpace != std::string::npos ? lastSpace : i;
                next = lastSpace != std::string::npos ? lastSpace + 1 : i;
                break;
            }
            x += items[i].advance;
        }
        lines.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(start),
                           items.begin() + static_cast<std::ptrdiff_t>(end));
        // Spaces at the break are swallowed so the next line starts with a visible glyph; those
        // opening the paragraph are kept.
        start = next;
        while (start < items.size() && items[start].space) ++start;
    }
}

} // namespace

TextLayout TextLayout::Build(const std::vector<Engine::TextRun>& runs, const TextSettings& settings) {
    TextLayout layout;
    // Rounded to a whole size because glyphs are rasterised at whole pixel sizes, and advances
    // must match them.
    layout._pixelSize = std::max(1, static_cast<int>(std::lround(settings.pixelSize)));
    if (!settings.family) return layout;
    const float px = static_cast<float>(layout._pixelSize);
    const FontFamily& family = *settings.family;
    auto runOf = [&](int style) -> const Engine::TextRun& { return runs[static_cast<std::size_t>(style)]; };
    auto faceOf = [&](int style) -> const FontFace& {
        const Engine::TextRun& run = runOf(style);
        return family.Face(run.bold || settings.bold, run.italic || settings.italic);
    };

    BufferPtr buffer(hb_buffer_create(), &hb_buffer_destroy);
    std::vector<Line> lines;
    for (const Paragraph& p : SplitParagraphs(runs)) {
        std::vector<Shaped> items;
        for (const auto& seg : p.segments)
            Shape(p.text, seg.start, seg.length, faceOf(seg.style), px, seg.style, buffer.get(), items);
        BreakParagraph(items, settings.wrap, settings.width, lines);
    }

    // Line metrics come from the regular face alone, so bold or italic runs do not change the line
    // height.
    const FontFace& regular = family.Regular();
    const float lineHeight = regular.LineHeight(px) * settings.lineSpacing;
    // The spare height is split evenly above and below the glyphs: ascender 20, descender -5 and
    // line height 30 leave 5, so the baseline lies 22.5 below the line's top.
    const float ascent =
        regular.Ascender(px) + (lineHeight - (regular.Ascender(px) - regular.Descender(px))) / 2;

    // Drops glyphs from the end until the dots fit, and spaces before them, then adds the dots in
    // the style of the original last glyph. If nothing else fits, the dots stand alone; with no
    // width set, just trailing spaces go.
    auto ellipsize = [&](Line& line) {
        const int style = line.empty() ? 0 : line.back().style;
        std::vector<Shaped> dots;
        if (!runs.empty()) Shape(Ellipsis, 0, 3, faceOf(style), px, style, buffer.get(), dots);
        float dotsWidth = 0;
        for (const auto& d : dots) dotsWidth += d.advance;
        while (!line.empty() &&
               (line.back().space || (settings.width > 0 && LineWidth(line) + dotsWidth > settings.width)))
            line.pop_back();
        line.insert(line.end(), dots.begin(), dots.end());
    };
    if ((settings.ellipsis || settings.truncate) && settings.height > 0) {
        // The 0.01 absorbs rounding error, so a box exactly three lines high does not come out as
        // two; at least one line is kept even in a lower box.
        const auto fit =
            static_cast<std::size_t>(std::max(1.0f, std::floor(settings.height / lineHeight + 0.01f)));
        if (lines.size() > fit) {
            lines.resize(fit);
            // The last kept line gets its dots even when it fits the width, as they stand for the
            // dropped lines below.
            if (settings.ellipsis) ellipsize(lines.back());
        }
    }
    if (settings.ellipsis) {
        if (settings.width > 0)
            for (Line& line : lines)
                if (LineWidth(line) > settings.width) ellipsize(line);
    }

    layout._lineCount = static_cast<int>(lines.size());
    layout._contentHeight = lineHeight * static_cast<float>(lines.size());
    float top = 0;
    if (settings.height > 0) {
        // Content taller than the box gives a negative top here, so it overflows equally above and
        // below.
        if (settings.vertical == VerticalAlign::Middle) top = (settings.height - layout._contentHeight) / 2;
        if (settings.vertical == VerticalAlign::Bottom) top = settings.height - layout._contentHeight;
    }
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float width = LineWidth(line);
        layout._contentWidth = std::max(layout._contentWidth, width);
        float x = 0;
        if (settings.width > 0) {
            if (settings.horizontal == HorizontalAlign::Center) x = (settings.width - width) / 2;
            if (settings.horizontal == HorizontalAlign::Right) x = settings.width - width;
        }
        const RectF lineBox{x, top + static_cast<float>(l) * lineHeight, width, lineHeight};
        layout._linesBox = l == 0 ? lineBox : layout._linesBox.Union(lineBox);
        // Rounded to a whole pixel so the glyphs of a line share one pixel row as baseline.
        const float baseline = std::round(top + static_cast<float>(l) * lineHeight + ascent);
        float underlineStart = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Shaped& g = line[i];
            const Engine::TextRun& run = runOf(g.style);
            const std::optional<Color>& color = run.color;
            const bool underline = run.underline || settings.underline;
            layout._glyphs.push_back({g.face, g.glyph, x + g.dx, baseline - g.dy, color});
            // A bar spans neighbouring glyphs of the same run and starts anew at a run boundary,
            // so each bar has its own run's colour.
            const bool startsBar = underline && (i == 0 || line[i - 1].style != g.style);
            if (startsBar) underlineStart = x;
            x += g.advance;
            // Tested after x has moved on, so the bar covers the last glyph's advance too.
            const bool endsBar = underline && (i + 1 == line.size() || line[i + 1].style != g.style);
            if (endsBar) {
                const float thickness = g.face->UnderlineThickness(px);
                // The font gives the bar's centre, negative below the baseline: baseline 40,
                // position -2 and thickness 2 put its top at 41.
                const float y = baseline - g.face->UnderlinePosition(px) - thickness / 2;
                layout._underlines.push_back({{underlineStart, y, x - underlineStart, thickness}, color});
            }
        }
    }
    return layout;
}

} // namespace Engine::Render
