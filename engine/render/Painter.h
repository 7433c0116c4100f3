#pragma once
#include "engine/render/GlProgram.h"
#include "engine/render/HexColor.h"
#include "engine/render/RectF.h"

#include <cstddef>
#include <vector>

namespace Engine::Render {

class GlTexture;
class GlyphAtlas;
class RenderTarget;
class TextLayout;

// Distances from a sliced image's edges, in texture pixels.
struct Borders {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// Draws 2-D shapes in pixel coordinates (origin top-left) as batched quads: solid and textured rectangles
// and glyphs through a plain shader; rounded rectangles with anti-aliased edges, soft shadows and radial
// fills through a shape shader. A batch is sent when the shader, the texture or the clip rectangle
// changes, or at End().
class Painter {
public:
    explicit Painter(GlyphAtlas& atlas);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool IsValid() const {
        return _plain.program.IsValid() && _shape.program.IsValid() &&
               _plainPremultiplied.program.IsValid() && _shapePremultiplied.program.IsValid();
    }

    // Starts drawing into `target`, cleared to `clear` when given a colour.
    void Begin(const RenderTarget& target, const Color* clear);
    void End();

    void FillRect(const RectF& rect, Color color);
    void FillRoundedRect(const RectF& rect, float radius, Color color);
    // A blurred rounded rectangle: the shadow under a card (offset it before calling). Its solid centre is
    // skipped where `occluder` (the opaque card drawn next) will cover it anyway.
    void DrawShadow(const RectF& rect, float radius, float blur, Color color, const RectF& occluder = {});
    void DrawImage(const GlTexture& texture, const RectF& rect, const RectF& uv, Color tint,
                   float radius = -1);
    // Nine quads: the corners keep their size (times `scale`), the edges and the centre stretch.
    void DrawSliced(const GlTexture& texture, const RectF& rect, const RectF& uv, Borders borders,
                    float scale, Color tint);
    // Shows the part of the image swept by `amount` (0..1) of a full turn from `startAngle` (radians,
    // clockwise from the top), clockwise or not.
    void DrawRadial(const GlTexture& texture, const RectF& rect, const RectF& uv, Color tint, float amount,
                    float startAngle = 0, bool clockwise = true);
    // `color` is the label's, for runs without their own; `alpha` multiplies every run's.
    void DrawText(const TextLayout& layout, float x, float y, Color color, float alpha);

    // Rectangle masks: drawing is limited to the intersection of every pushed rectangle.
    void PushClip(const RectF& rect);
    void PopClip();

    // Whether anything drawn in `rect` would show: it meets the target and the current clip.
    bool IsVisible(const RectF& rect) const;
    // What may still show: the target within the current clip, whole pixels.
    const RectF& VisibleArea() const { return _visible; }

    const GlyphAtlas& Atlas() const { return _atlas; }
    // Since Begin(): batches sent, and pixels covered by the quads sent (overdraw counts each time).
    std::size_t DrawCalls() const { return _drawCalls; }
    double PixelsFilled() const { return _pixelsFilled; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY;
        float halfWidth, halfHeight, radius, softness;
        float radialAmount, radialStart;
    };

    void Quad(const GlTexture& texture, const RectF& rect, const RectF& uv, Color color, const RectF& shape,
              float radius, float softness, float radialAmount = 1, float radialStart = 0);
    void RoundedQuad(const GlTexture& texture, const RectF& quad, const RectF& uv, Color color,
                     const RectF& shape, float radius, float softness, const RectF& occluder = {});
    void Flush();
    void ApplyClip();

    GlyphAtlas& _atlas;
    // One fragment shader built for straight or for premultiplied textures, with its viewport uniform.
    struct Shader {
        Shader(const char* fragmentBody, bool premultiplied);
        GlProgram program;
        GLint viewport;
    };
    Shader _plain, _shape, _plainPremultiplied, _shapePremultiplied;
    const Shader* _shader = nullptr;
    GLuint _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;
    std::vector<Vertex> _vertices;
    const GlTexture* _texture = nullptr;
    std::vector<RectF> _clips;
    int _targetWidth = 0, _targetHeight = 0;
    RectF _visible;
    std::size_t _drawCalls = 0;
    double _pixelsFilled = 0;
};

} // namespace Engine::Render
