/*
 * Turns one line of UTF-8 text into a grid of coverage bytes with stb_truetype. The text is
 * decoded to code points, which are then walked twice with the same advances and kerning: once to
 * size the grid, once to draw each glyph into it. STBTT_STATIC gives the library code compiled
 * here internal linkage, so it cannot clash with another copy in the program.
 */
#include "tools/samplevideo/TextStamp.h"

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <utf8proc.h>

namespace Tools::SampleVideo {

namespace {

// The bytes are read on the first call and kept for the life of the program. A file that cannot be
// opened leaves an empty vector, which is kept too, so the font is not tried again.
const std::vector<unsigned char>& Font() {
    static const std::vector<unsigned char> bytes = [] {
        std::ifstream in(ZEV21_SAMPLE_FONT, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

std::vector<int> CodePoints(const std::string& text) {
    std::vector<int> points;
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t point = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(p, left, &point);
        // utf8proc_iterate returns a negative value for an invalid sequence. Decoding ends there,
        // keeping the points found so far and dropping the rest.
        if (n <= 0) break;
        points.push_back(point);
        p += n;
        left -= n;
    }
    return points;
}

} // namespace

TextStamp TextStamp::Make(const std::string& text, float pixelHeight) {
    TextStamp stamp;
    stbtt_fontinfo font;
    if (Font().empty() || !stbtt_InitFont(&font, Font().data(), 0)) {
        Engine::Log::Error("Sample video: cannot read the font " ZEV21_SAMPLE_FONT);
        return stamp;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    const std::vector<int> points = CodePoints(text);
    float width = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, points[i], &advance, &bearing);
        width += static_cast<float>(advance) * scale;
        if (i + 1 < points.size())
            width +=
                static_cast<float>(stbtt_GetCodepointKernAdvance(&font, points[i], points[i + 1])) * scale;
    }
    // The two spare pixels make up for the truncating cast and for the pen starting at x = 1 and
    // each glyph sitting one row lower. A measured width of 100.7 gives 102.
    stamp._width = static_cast<int>(width) + 2;
    stamp._height = static_cast<int>(static_cast<float>(ascent - descent) * scale) + 2;
    stamp._coverage.assign(static_cast<std::size_t>(stamp._width) * stamp._height, 0);
    const int baseline = static_cast<int>(static_cast<float>(ascent) * scale);
    float x = 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&font, points[i], scale, scale, &x0, &y0, &x1, &y1);
        // The box is relative to the pen and the baseline with y pointing down, so y0 is negative
        // above the baseline: baseline 20 and y0 -15 put the glyph's top at row 6.
        const int gx = static_cast<int>(x) + x0, gy = baseline + y0 + 1;
        const int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box and only moves the pen. A glyph that would cross an edge is
        // left out whole, not clipped, which keeps the writes below inside the grid.
        if (gw > 0 && gh > 0 && gx >= 0 && gy >= 0 && gx + gw <= stamp._width && gy + gh <= stamp._height) {
            std::vector<unsigned char> glyph(static_cast<std::size_t>(gw) * gh);
            stbtt_MakeCodepointBitmap(&font, glyph.data(), gw, gh, gw, scale, scale, points[i]);
            for (int row = 0; row < gh; ++row)
                for (int col = 0; col < gw; ++col) {
                    auto& c = stamp._coverage[static_cast<std::size_t>(gy + row) * stamp._width + gx + col];
                    // Kerning can make the boxes of neighbours overlap; the larger value keeps the
                    // ink already there, where a plain copy would erase it with the new box's
                    // blank corner.
                    c = std::max(c, glyph[static_cast<std::size_t>(row) * gw + col]);
                }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, points[i], &advance, &bearing);
        x += static_cast<float>(advance) * scale;
        if (i + 1 < points.size())
            x += static_cast<float>(stbtt_GetCodepointKernAdvance(&font, points[i], points[i + 1])) * scale;
    }
    return stamp;
}

} // namespace Tools::SampleVideo
