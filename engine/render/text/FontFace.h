#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace Engine::Render {

// One font file: shaped by HarfBuzz in font units, rasterised by FreeType at a pixel size.
class FontFace {
public:
    // Null, with the reason in the log, when the file is missing or not a font.
    static std::unique_ptr<FontFace> Load(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0; // from the pen position on the baseline to the bitmap's top-left, y up
        std::vector<std::uint8_t> coverage;
    };

    // A shaping font whose scale is one unit per font unit.
    hb_font_t* Shaper() const { return _shaper; }
    int UnitsPerEm() const { return _unitsPerEm; }
    std::uint32_t Id() const { return _id; }

    // Metrics at `size` pixels per em; y grows upwards from the baseline, as fonts measure.
    float Ascender(float size) const;
    float Descender(float size) const;
    float LineHeight(float size) const;
    float UnderlinePosition(float size) const;
    float UnderlineThickness(float size) const;

    Bitmap Rasterize(std::uint32_t glyph, int pixelSize) const;

private:
    FontFace(FT_FaceRec_* face, hb_font_t* shaper);

    FT_FaceRec_* _face;
    hb_font_t* _shaper;
    int _unitsPerEm;
    std::uint32_t _id;
};

} // namespace Engine::Render
