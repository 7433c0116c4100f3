/*
 * Packs rasterised glyphs into one texture and hands out their place in it. A lookup is answered
 * from the cache, or else rasterises the glyph, finds it room on the current shelf and uploads it.
 * Running out of room sets a flag that the next frame's start turns into a full reset, so
 * BeginFrame has to come before a frame's lookups.
 */
#include "engine/render/text/GlyphAtlas.h"

#include "engine/render/text/FontFace.h"

#include <vector>

namespace Engine::Render {

namespace {

constexpr int Padding = 1;
constexpr int WhiteBlock = 4;

// The glyph takes the low 32 bits, the pixel size the next 12 and the face id the rest, so sizes
// up to 4095 stay distinct.
std::uint64_t Key(const FontFace& face, std::uint32_t glyph, int pixelSize) {
    return (static_cast<std::uint64_t>(face.Id()) << 44) |
           (static_cast<std::uint64_t>(pixelSize & 0xFFF) << 32) | glyph;
}

} // namespace

GlyphAtlas::GlyphAtlas(int size) : _size(size) {
    // Coverage alone, sampled as white: filtering at glyph edges never darkens the colour.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(size) * size, 0);
    _texture = std::make_unique<GlTexture>(size, size, clear.data(), TextureFilter::Linear,
                                           TextureAlpha::Straight, TextureChannels::Coverage);
    Reset();
}

void GlyphAtlas::Reset() {
    _glyphs.clear();
    _blank.clear();
    const std::vector<std::uint8_t> white(WhiteBlock * WhiteBlock, 255);
    _texture->Update(0, 0, WhiteBlock, WhiteBlock, white.data());
    // Sample the block's centre so linear filtering never reaches a neighbour.
    const float texel = 1.0f / _size;
    _whiteUv = {1.5f * texel, 1.5f * texel, texel, texel};
    _shelfX = WhiteBlock + Padding;
    _shelfY = 0;
    _shelfHeight = WhiteBlock;
    _full = false;
}

// The reset waits for a new frame because it invalidates every texture position and glyph pointer
// already handed out.
void GlyphAtlas::BeginFrame() {
    if (_full) Reset();
}

bool GlyphAtlas::Allocate(int width, int height, int& x, int& y) {
    if (width + Padding > _size || height + Padding > _size) return false;
    // In a 2048 texture with the shelf at 2040, a glyph 10 wide needs 2051, so a new shelf opens
    // below the tallest glyph of this one.
    if (_shelfX + width + Padding > _size) {
        _shelfY += _shelfHeight + Padding;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + height + Padding > _size) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += width + Padding;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(const FontFace& face, std::uint32_t glyph, int pixelSize) {
    const std::uint64_t key = Key(face, glyph, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
    // Once the atlas is full, glyphs already placed are still served, but new ones give null until
    // the reset, even if they would fit.
    if (_blank.contains(key) || _full) return nullptr;
    FontFace::Bitmap bitmap = face.Rasterize(glyph, pixelSize);
    if (bitmap.width == 0 || bitmap.height == 0) {
        _blank[key] = true;
        return nullptr;
    }
    int x = 0, y = 0;
    if (!Allocate(bitmap.width, bitmap.height, x, y)) {
        _full = true;
        return nullptr;
    }
    _texture->Update(x, y, bitmap.width, bitmap.height, bitmap.coverage.data());
    const float s = 1.0f / _size;
    // The bitmap's top is negated to make y grow downwards: a top of 12 puts the glyph 12 pixels
    // above the baseline.
    AtlasGlyph placed{{x * s, y * s, bitmap.width * s, bitmap.height * s},
                      static_cast<float>(bitmap.left),
                      static_cast<float>(-bitmap.top),
                      static_cast<float>(bitmap.width),
                      static_cast<float>(bitmap.height)};
    return &(_glyphs[key] = placed);
}

} // namespace Engine::Render
