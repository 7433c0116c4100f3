#pragma once
#include "engine/render/GlTexture.h"
#include "engine/render/RectF.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine::Render {

class FontFace;

// Where a rasterised glyph lies in the atlas, and how it sits on the pen position (pixels, y down).
struct AtlasGlyph {
    RectF uv;
    float left = 0, top = 0, width = 0, height = 0;
};

// One coverage texture (a byte a texel, sampled as white) holding every glyph drawn so far, plus a white
// block for solid fills, so text and flat shapes share a batch. Glyphs are packed on shelves; when the
// texture is full, glyphs that do not fit are skipped for this frame and the atlas starts over at the next
// one.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 2048);

    // Null for glyphs without pixels (spaces) or when the atlas is full this frame.
    const AtlasGlyph* Get(const FontFace& face, std::uint32_t glyph, int pixelSize);
    void BeginFrame();

    const GlTexture& Texture() const { return *_texture; }
    RectF WhiteUv() const { return _whiteUv; }

private:
    void Reset();
    bool Allocate(int width, int height, int& x, int& y);

    int _size;
    std::unique_ptr<GlTexture> _texture;
    RectF _whiteUv;
    std::unordered_map<std::uint64_t, AtlasGlyph> _glyphs;
    std::unordered_map<std::uint64_t, bool> _blank;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    bool _full = false;
};

} // namespace Engine::Render
