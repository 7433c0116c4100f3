#pragma once
#include "engine/render/GlProgram.h"
#include "engine/render/HexColor.h"
#include "engine/render/RectF.h"
#include "engine/render/Surface.h"

#include <cstddef>
#include <cstdint>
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

// Alpha multipliers of a quad's corners, interpolated across it: the edges of soft shapes.
struct Fade {
    float topLeft = 1, topRight = 1, bottomRight = 1, bottomLeft = 1;
    bool IsNone() const { return topLeft == 1 && topRight == 1 && bottomRight == 1 && bottomLeft == 1; }
};

// Draws 2-D shapes in pixel coordinates (origin top-left) as batched quads: solid and textured rectangles
// and glyphs through a plain shader (flat colours through one that samples nothing); rounded rectangles with
// anti-aliased edges, soft shadows and radial fills through a shape shader. Quads are recorded between
// Begin() and End(), in batches that change with the shader, the texture, the clip rectangle or blending
// (opaque flat fills are written without it), and sent at End() with one upload of the frame's vertices. The
// last frame sent is kept, so that a caller can tell that a frame would draw exactly the same
// (RepeatsLastFrame) and send nothing instead.
class Painter {
public:
    explicit Painter(GlyphAtlas& atlas);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool IsValid() const {
        return _plain.program.IsValid() && _shape.program.IsValid() &&
               _plainPremultiplied.program.IsValid() && _shapePremultiplied.program.IsValid() &&
               _flat.program.IsValid();
    }

    // Starts recording a frame for `target`, cleared to `clear` when given a colour.
    void Begin(const RenderTarget& target, const Color* clear);
    void Begin(const Surface& surface, const Color* clear);
    // Sends the recorded frame.
    void End();
    // Whether the recorded frame is the last one sent, quad for quad, onto the same surface with the same
    // textures (texture contents count: an upload or a draw into one makes it another).
    bool RepeatsLastFrame();
    // Drops the recorded frame unsent.
    void Discard();
    // The last frame sent no longer stands (something else drew over its surface).
    void ForgetLastFrame() { _hasLast = false; }

    void FillRect(const RectF& rect, Color color);
    // Square corners (radius 0 or less) make it a plain fill.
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
    // `color` is the label's, for runs without their own; `alpha` multiplies every run's. Gives the rectangle
    // its glyphs and underlines cover (empty when none).
    RectF DrawText(const TextLayout& layout, float x, float y, Color color, float alpha);

    // Rectangle masks: drawing is limited to the intersection of every pushed rectangle.
    void PushClip(const RectF& rect);
    void PopClip();

    // Whether anything drawn in `rect` would show: it meets the target and the current clip.
    bool IsVisible(const RectF& rect) const;
    // What may still show: the target within the current clip, whole pixels.
    const RectF& VisibleArea() const { return _visible; }

    const GlyphAtlas& Atlas() const { return _atlas; }
    // Since Begin(): batches recorded, and pixels covered by their quads (overdraw counts each time).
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

    // `opaqueTexels`: the texels under `uv` all have full alpha, so an opaque colour needs no blending.
    void Quad(const GlTexture& texture, const RectF& rect, const RectF& uv, Color color, const RectF& shape,
              float radius, float softness, float radialAmount = 1, float radialStart = 0,
              bool opaqueTexels = false, Fade fade = {});
    void RoundedQuad(const GlTexture& texture, const RectF& quad, const RectF& uv, Color color,
                     const RectF& shape, float radius, float softness, const RectF& occluder = {},
                     bool opaqueTexels = false);
    void Send();
    // Notes in each batch the serial its texture has now.
    void StampTextures();
    // Points the vertex attributes at the buffer's vertices from `first` on.
    void AttachVertices(std::size_t first);
    void ApplyClip();

    GlyphAtlas& _atlas;
    // One fragment shader built for straight or for premultiplied textures, with its viewport uniform.
    struct Shader {
        Shader(const char* fragmentBody, bool premultiplied);
        GlProgram program;
        GLint viewport;
    };
    Shader _plain, _shape, _plainPremultiplied, _shapePremultiplied, _flat;
    GLuint _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;

    // The scissor box in GL's window coordinates (rows from the bottom); off when nothing is clipped.
    struct Scissor {
        bool on = false;
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Scissor&) const = default;
    };
    struct Batch {
        const Shader* shader;
        const GlTexture* texture;
        std::uint64_t textureSerial; // as it was sent
        Scissor scissor;
        bool blend;
        std::size_t first, count; // vertices
        bool operator==(const Batch&) const = default;
    };
    struct Frame {
        Surface surface;
        bool cleared = false;
        Color clear;
        std::vector<Vertex> vertices;
        std::vector<Batch> batches;
    };
    // The frame being recorded and the last one sent; swapped, so that their room is reused.
    Frame _frame, _last;
    bool _hasLast = false;
    std::vector<RectF> _clips;
    Scissor _scissor;
    RectF _visible;
    std::size_t _drawCalls = 0;
    double _pixelsFilled = 0;
};

} // namespace Engine::Render
