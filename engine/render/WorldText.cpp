/*
 * Renders a string into an RGBA picture on the CPU and shows it on a textured quad. Creation finds
 * or adds the mesh renderer, makes the material and draws once; after that a changed text or style
 * goes through the same redraw. A redraw lays the text out with the runtime's fonts, copies each
 * glyph's coverage into the alpha channel, then hands picture, colour and quad to the renderer.
 * Text and style may be set before creation: they are stored, and drawn once the renderer exists.
 */
#include "engine/render/WorldText.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/image/Texture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/text/FontFace.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void WorldText::OnCreate() {
    _renderer = GetComponent<MeshRenderer>();
    if (!_renderer) _renderer = &GetSceneObject().AddComponent<MeshRenderer>();
    _material = std::make_shared<Material>(Material::Shader::UnlitTexture);
    Redraw();
}

void WorldText::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Redraw();
}

void WorldText::SetStyle(Style style) {
    if (style == _style) return;
    _style = std::move(style);
    Redraw();
}

// The box size and pixelsPerUnit are read here and not watched, so a change to them shows at the
// next redraw.
void WorldText::Redraw() {
    if (!_renderer) return;
    // The old picture and mesh go before the early returns, so an empty text or a missing font
    // leaves nothing on show.
    _picture = nullptr;
    _renderer->SetMesh(nullptr);
    if (_text.empty()) return;
    const Render::FontFamily* family = Runtime::Current().Service<Render::FontLibrary>().Find(_style.family);
    if (!family) return;
    // At the default 0.3 by 0.08 units and 1600 pixels per unit the picture is 480 by 128 pixels;
    // the minimum of 1 keeps a tiny box from giving an empty picture.
    const int pictureWidth = std::max(1, static_cast<int>(std::lround(width * pixelsPerUnit)));
    const int pictureHeight = std::max(1, static_cast<int>(std::lround(height * pixelsPerUnit)));
    Render::TextSettings settings;
    settings.family = family;
    settings.bold = _style.bold;
    settings.pixelSize = _style.size * pixelsPerUnit;
    settings.horizontal = _style.horizontal;
    settings.vertical = _style.vertical;
    settings.width = static_cast<float>(pictureWidth);
    settings.height = static_cast<float>(pictureHeight);
    settings.ellipsis = true;
    const auto layout = Render::TextLayout::Build(RichText::Parse(_text), settings);

    // White with the glyphs' coverage as alpha: the material's colour tints it.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pictureWidth) * pictureHeight * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    for (const Render::PlacedGlyph& glyph : layout.Glyphs()) {
        const auto bitmap = glyph.face->Rasterize(glyph.glyph, layout.PixelSize());
        const int x0 = static_cast<int>(std::lround(glyph.x)) + bitmap.left;
        // The bitmap's top counts upwards from the baseline while picture rows count downwards,
        // hence the minus.
        const int y0 = static_cast<int>(std::lround(glyph.y)) - bitmap.top;
        for (int y = 0; y < bitmap.height; ++y) {
            const int py = y0 + y;
            if (py < 0 || py >= pictureHeight) continue;
            for (int x = 0; x < bitmap.width; ++x) {
                const int px = x0 + x;
                if (px < 0 || px >= pictureWidth) continue;
                std::uint8_t& alpha = rgba[(static_cast<std::size_t>(py) * pictureWidth + px) * 4 + 3];
                // Where glyph bitmaps overlap the stronger coverage wins, so the empty corner of
                // one cannot erase its neighbour.
                alpha = std::max(alpha, bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x]);
            }
        }
    }
    _picture = Texture::Create("WorldText", pictureWidth, pictureHeight, std::move(rgba));
    _material->SetTexture(_picture);
    _material->SetColor("color", _style.color);
    _renderer->SetMesh(Mesh::Quad(width, height));
    _renderer->SetMaterial(_material);
}

} // namespace Engine
