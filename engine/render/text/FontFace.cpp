/*
 * Opens a font file twice, once in FreeType for metrics and glyph bitmaps and once in HarfBuzz for
 * shaping, and keeps both handles together for the life of the face. Loading gives null on
 * failure, so an existing face has both. Shaping results stay in font units and the caller scales
 * them, while the metrics here are scaled to the size passed in.
 */
#include "engine/render/text/FontFace.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fmt/format.h>
#include <hb.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Engine::Render {

namespace {

// One FreeType library serves all faces; it is started on first use, and a failed start is logged
// once and makes every load return null.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("Render: FreeType failed to start");
        return l;
    }();
    return library;
}

// Ids come from a counter instead of the address, so a new face is not mistaken for a destroyed
// one in the glyph atlas's keys.
std::atomic<std::uint32_t> nextFaceId{1};

} // namespace

std::unique_ptr<FontFace> FontFace::Load(const std::string& path) {
    FT_Library library = Library();
    if (!library) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        Log::Error(fmt::format("Render: cannot load the font \"{}\"", path));
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        Log::Error(fmt::format("Render: the font \"{}\" is not scalable", path));
        FT_Done_Face(face);
        return nullptr;
    }
    // HarfBuzz objects are reference counted: each destroy below drops this function's own
    // reference, while the font keeps the face and the face keeps the blob.
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* hbFace = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    hb_font_t* shaper = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    const int upem = static_cast<int>(face->units_per_EM);
    hb_font_set_scale(shaper, upem, upem);
    return std::unique_ptr<FontFace>(new FontFace(face, shaper));
}

FontFace::FontFace(FT_FaceRec_* face, hb_font_t* shaper)
    : _face(face), _shaper(shaper), _unitsPerEm(static_cast<int>(face->units_per_EM)), _id(nextFaceId++) {}

FontFace::~FontFace() {
    hb_font_destroy(_shaper);
    FT_Done_Face(_face);
}

// With 1000 units per em, an ascender of 800 at size 20 gives 16 pixels.
float FontFace::Ascender(float size) const { return _face->ascender * size / _unitsPerEm; }
float FontFace::Descender(float size) const { return _face->descender * size / _unitsPerEm; }
float FontFace::LineHeight(float size) const { return _face->height * size / _unitsPerEm; }
float FontFace::UnderlinePosition(float size) const { return _face->underline_position * size / _unitsPerEm; }
float FontFace::UnderlineThickness(float size) const {
    return std::max(1.0f, _face->underline_thickness * size / _unitsPerEm);
}

// Any FreeType failure returns an empty bitmap, which the atlas treats like a space.
FontFace::Bitmap FontFace::Rasterize(std::uint32_t glyph, int pixelSize) const {
    Bitmap out;
    if (FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(std::max(1, pixelSize))) != 0) return out;
    if (FT_Load_Glyph(_face, glyph, FT_LOAD_TARGET_LIGHT) != 0) return out;
    if (FT_Render_Glyph(_face->glyph, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bitmap = _face->glyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = _face->glyph->bitmap_left;
    out.top = _face->glyph->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    // Rows are copied one by one because FreeType's pitch may be larger than the width; the copy
    // is needed as the next glyph loaded reuses the slot.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.coverage.data() + static_cast<std::size_t>(y) * out.width,
                    bitmap.buffer + y * bitmap.pitch, static_cast<std::size_t>(out.width));
    return out;
}

} // namespace Engine::Render
