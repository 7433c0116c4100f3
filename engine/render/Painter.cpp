/*
 * Turns 2-D drawing calls into vertices and batches held in memory, then sends them to GL in one
 * go. The public shapes all end in Quad(), which drops what is out of sight, chooses a shader and
 * extends or opens a batch; rounded shapes are first cut up by RoundedQuad() so that little of
 * their area needs the costly shader. Begin() must come first, since it sets the surface from
 * which the visible area and the scissor are worked out. End() sends the frame and keeps it, and
 * RepeatsLastFrame() compares a newly recorded frame with that one before it is sent or discarded.
 */
#include "engine/render/Painter.h"

#include "engine/render/GlTexture.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace Engine::Render {

namespace {

// Four vertices a quad make 64000, so the largest index, 63999, fits the 16-bit index buffer.
// Going past 16384 quads would wrap the indices.
constexpr std::size_t MaxQuads = 16000;

// Maps pixels to clip space and turns y over, as GL's y axis points up: on an 800 by 600 surface,
// (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
constexpr const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec4 a_shape;
layout(location = 5) in vec2 a_radial;
uniform vec2 u_viewport;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_shape;
out vec2 v_radial;
void main() {
    vec2 ndc = a_position / u_viewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    v_radial = a_radial;
}
)";

// Fragment shaders output premultiplied colour. Textures drawn by the shaders themselves (render targets)
// are premultiplied already: their build, with PREMULTIPLIED defined, applies only the tint's alpha.

// Most quads (flat rectangles, pictures, glyphs) need no more than this; software rasterisers spend their
// time per fragment, so they get the shortest shader.
constexpr const char* PlainFragmentSource = R"(
precision highp float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 c = v_color * texture(u_texture, v_uv);
#ifdef PREMULTIPLIED
    o_color = vec4(c.rgb * v_color.a, c.a);
#else
    o_color = vec4(c.rgb * c.a, c.a);
#endif
}
)";

// Flat colours (fills, shadows, their soft edges) sample nothing: on a software rasteriser the texture
// fetch is most of a plain fragment's cost.
constexpr const char* FlatFragmentSource = R"(
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = vec4(v_color.rgb * v_color.a, v_color.a);
}
)";

// Rounded shapes use the signed distance to a rounded box: an edge one pixel wide for anti-aliasing, or
// `softness` pixels wide for shadows. A negative radius means a plain rectangle.
constexpr const char* ShapeFragmentSource = R"(
precision highp float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_shape;
in vec2 v_radial;
out vec4 o_color;
float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    vec4 c = v_color * texture(u_texture, v_uv);
    float cover = 1.0;
    if (v_shape.z >= 0.0) {
        float d = roundedBox(v_local, v_shape.xy, v_shape.z);
        cover = clamp(0.5 - d / max(v_shape.w, 1.0), 0.0, 1.0);
        c.a *= cover;
    }
    if (abs(v_radial.x) < 1.0) {
        float turn = 6.28318530718;
        float angle = sign(v_radial.x) * (atan(v_local.x, -v_local.y) - v_radial.y);
        angle = mod(angle + 2.0 * turn, turn);
        if (angle > abs(v_radial.x) * turn) discard;
    }
#ifdef PREMULTIPLIED
    o_color = vec4(c.rgb * v_color.a * cover, c.a);
#else
    o_color = vec4(c.rgb * c.a, c.a);
#endif
}
)";

// The #version directive has to come before everything else in the source, so the bodies carry
// none and the define is put in after it.
std::string FragmentSource(const char* body, bool premultiplied) {
    return std::string("#version 300 es\n") + (premultiplied ? "#define PREMULTIPLIED\n" : "") + body;
}

} // namespace

// The uniform is looked up in the finished program, so `program` must stay declared before
// `viewport`: members are initialised in the order of declaration.
Painter::Shader::Shader(const char* fragmentBody, bool premultiplied)
    : program(VertexSource, FragmentSource(fragmentBody, premultiplied).c_str()),
      viewport(program.Uniform("u_viewport")) {}

// Needs a current GL context, as it builds the shaders and makes the buffers. The index buffer is
// filled once here, because every batch uses the same pattern of quads.
Painter::Painter(GlyphAtlas& atlas)
    : _atlas(atlas), _plain(PlainFragmentSource, false), _shape(ShapeFragmentSource, false),
      _plainPremultiplied(PlainFragmentSource, true), _shapePremultiplied(ShapeFragmentSource, true),
      _flat(FlatFragmentSource, false) {
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    for (GLuint index = 0; index < 6; ++index) glEnableVertexAttribArray(index);
    AttachVertices(0);
    std::vector<std::uint16_t> indices(MaxQuads * 6);
    for (std::size_t q = 0; q < MaxQuads; ++q) {
        const auto base = static_cast<std::uint16_t>(q * 4);
        // Two triangles share the diagonal from the first corner to the third: quad 0 uses 0, 1, 2
        // and 0, 2, 3, quad 1 uses 4, 5, 6 and 4, 6, 7. Quad() must add its corners in that order
        // around the rectangle.
        const std::uint16_t quad[] = {
            base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
            base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &_indexBuffer);
    // The vertex array remembers this binding, so it has to be made while the array is bound;
    // Send() then gets the indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Both frames get room, since End() swaps them and each is recorded into in turn.
    _frame.vertices.reserve(MaxQuads * 4);
    _last.vertices.reserve(MaxQuads * 4);
}

// Each pointer takes the buffer bound to GL_ARRAY_BUFFER at the time of the call, so _vertexBuffer
// must be bound. A vertex is 16 floats, 64 bytes: with `first` at 100, the position starts at byte
// 6400 and the texture coordinates at 6408.
void Painter::AttachVertices(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(first * sizeof(Vertex) + offset));
    };
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 2, offsetof(Vertex, localX));
    attribute(4, 4, offsetof(Vertex, halfWidth));
    attribute(5, 2, offsetof(Vertex, radialAmount));
}

// The GL objects are deleted through the current context, so the one they were made in must be
// current.
Painter::~Painter() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void Painter::Begin(const RenderTarget& target, const Color* clear) { Begin(target.GetSurface(), clear); }

void Painter::Begin(const Surface& surface, const Color* clear) {
    _frame.surface = surface;
    _frame.cleared = clear != nullptr;
    _frame.clear = clear ? *clear : Color{};
    _frame.vertices.clear();
    _frame.batches.clear();
    _clips.clear();
    // Comes after the surface is set and the clips are dropped, because it derives the visible
    // area from both. Clips left over from an earlier frame do not carry over.
    ApplyClip();
    _drawCalls = 0;
    _pixelsFilled = 0;
    _atlas.BeginFrame();
}

// Done when recording is over and not in Quad(), as a texture may change after a batch has been
// opened with it.
void Painter::StampTextures() {
    for (Batch& b : _frame.batches) b.textureSerial = b.texture->Serial();
}

// The serials are stamped before the swap, so that the kept frame says which texture contents it
// was drawn with. After the swap _frame holds the older frame, which is emptied without giving up
// its memory.
void Painter::End() {
    StampTextures();
    Send();
    std::swap(_frame, _last);
    _hasLast = true;
    _frame.vertices.clear();
    _frame.batches.clear();
}

// _last is left alone, so the next frame can still be compared with what was really sent.
void Painter::Discard() {
    _frame.vertices.clear();
    _frame.batches.clear();
}

bool Painter::RepeatsLastFrame() {
    // The textures as they are now, glyphs added while recording included.
    StampTextures();
    const Frame &a = _frame, &b = _last;
    // The cheap tests go first, and the sizes must match before the bytes are compared. Vertex
    // holds floats only, without padding, so equal bytes mean equal vertices; a mere difference in
    // bits, such as 0 against -0, only costs a redraw. The clear colour matters only when the
    // frame is cleared.
    return _hasLast && a.surface == b.surface && a.cleared == b.cleared &&
           (!a.cleared || a.clear == b.clear) && a.batches == b.batches &&
           a.vertices.size() == b.vertices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) == 0;
}

// Records one rectangle. `rect` is what gets covered, while `shape` is the box from which the
// shape shader measures its distances; the two differ when a quad is only a part of a shape or
// reaches beyond it. A negative radius and a radialAmount of 1 turn the shape shader's work off.
void Painter::Quad(const GlTexture& texture, const RectF& rect, const RectF& uv, Color color,
                   const RectF& shape, float radius, float softness, float radialAmount, float radialStart,
                   bool opaqueTexels, Fade fade) {
    if (rect.IsEmpty() || color.a <= 0) return;
    // Serves for culling and counting only: the vertices keep the full rectangle and the scissor
    // cuts it, so the texture coordinates need no adjusting.
    const RectF shown = rect.Intersect(_visible);
    if (shown.IsEmpty()) return;
    _pixelsFilled += static_cast<double>(shown.width) * shown.height;
    const bool shaped = radius >= 0 || radialAmount < 1;
    // Multiplying by the atlas's white texel changes nothing, so such a quad can use the shader
    // that samples no texture and look the same.
    const bool flat = !shaped && &texture == &_atlas.Texture() && uv == _atlas.WhiteUv();
    const Shader* shader = flat ? &_flat
                           : texture.IsPremultiplied()
                               ? (shaped ? &_shapePremultiplied : &_plainPremultiplied)
                               : (shaped ? &_shape : &_plain);
    // Blending reads every covered pixel back; an opaque quad only writes, and a software rasteriser may
    // drop what it covers wholly.
    const bool blend = shaped || !opaqueTexels || color.a < 1 || !fade.IsNone();
    std::vector<Batch>& batches = _frame.batches;
    std::vector<Vertex>& vertices = _frame.vertices;
    // Only the latest batch can take the quad. Looking further back for a match would change the
    // drawing order, and with it what lies on top. The size limit keeps a batch within the index
    // buffer: at 64000 vertices the next quad opens a new one.
    if (batches.empty() || batches.back().shader != shader || batches.back().texture != &texture ||
        !(batches.back().scissor == _scissor) || batches.back().blend != blend ||
        batches.back().count >= MaxQuads * 4) {
        batches.push_back({shader, &texture, 0, _scissor, blend, vertices.size(), 0});
        _drawCalls = batches.size();
    }
    batches.back().count += 4;
    // Positions relative to the shape's centre are what the distance function expects. For a shape
    // at x 20 with width 100 the centre is 70, so a vertex at x 20 gets -50, exactly minus the
    // half width.
    const float cx = shape.x + shape.width / 2, cy = shape.y + shape.height / 2;
    auto vertex = [&](float x, float y, float u, float v, float alpha) {
        vertices.push_back({x, y, u, v, color.r, color.g, color.b, color.a * alpha, x - cx, y - cy,
                            shape.width / 2, shape.height / 2, radius, softness, radialAmount, radialStart});
    };
    // Clockwise from the top left, to match the index pattern and the order of the corners in
    // Fade.
    vertex(rect.x, rect.y, uv.x, uv.y, fade.topLeft);
    vertex(rect.Right(), rect.y, uv.Right(), uv.y, fade.topRight);
    vertex(rect.Right(), rect.Bottom(), uv.Right(), uv.Bottom(), fade.bottomRight);
    vertex(rect.x, rect.Bottom(), uv.x, uv.Bottom(), fade.bottomLeft);
}

void Painter::Send() {
    const Frame& f = _frame;
    f.surface.Bind();
    // A scissor left on would limit glClear to its box.
    glDisable(GL_SCISSOR_TEST);
    if (f.cleared) {
        // The target holds premultiplied colour, so the clear colour is multiplied by its alpha
        // too.
        glClearColor(f.clear.r * f.clear.a, f.clear.g * f.clear.a, f.clear.b * f.clear.a, f.clear.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shaders have already multiplied colour by alpha, so the source factor is one; using
    // alpha here would apply it twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (f.batches.empty()) return;
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The whole store is replaced, so nothing of the previous frame's vertices has to be kept or
    // waited for.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.vertices.size() * sizeof(Vertex)),
                 f.vertices.data(), GL_STREAM_DRAW);
    // These three mirror the GL state set above: no program chosen yet, blending on, scissor off.
    // State is changed only where a batch differs, so the starting values must agree with those
    // calls.
    const Shader* shader = nullptr;
    bool blend = true;
    Scissor scissor;
    for (const Batch& b : f.batches) {
        if (b.shader != shader) {
            shader = b.shader;
            shader->program.Use();
            // Uniforms belong to a program, so the viewport is set again after each switch.
            glUniform2f(shader->viewport, static_cast<float>(f.surface.width),
                        static_cast<float>(f.surface.height));
        }
        if (b.blend != blend) {
            blend = b.blend;
            if (blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        if (!(b.scissor == scissor)) {
            scissor = b.scissor;
            if (scissor.on) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        b.texture->Bind(0);
        // Each batch's indices count from its first vertex: the attributes start there.
        AttachVertices(b.first);
        // Turns vertices into indices: 12 vertices are 3 quads and so 18 indices.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    }
    // Unbinding keeps later buffer and attribute calls from altering this array. The scissor and
    // blending end as they do on the early return for a frame without batches.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
}

// The white texel counts as opaque, so a colour with full alpha is written without blending.
void Painter::FillRect(const RectF& rect, Color color) {
    Quad(_atlas.Texture(), rect, _atlas.WhiteUv(), color, rect, -1, 0, 1, 0, true);
}

// Cuts a rounded shape into four corners, four edge ramps and solid parts, and sends each to
// Quad(). `quad` is the area drawn and the one `uv` spans; for a shadow it reaches beyond `shape`.
// Solid parts skip blending only if `opaqueTexels` is set.
void Painter::RoundedQuad(const GlTexture& texture, const RectF& quad, const RectF& uv, Color color,
                          const RectF& shape, float radius, float softness, const RectF& occluder,
                          bool opaqueTexels) {
    // A radius cannot exceed half the shorter side: 15 on a 40 by 20 shape becomes 10.
    const float r = std::max(0.0f, std::min(radius, std::min(shape.width, shape.height) / 2));
    // Inside this margin from the shape's edge every fragment is fully covered. Only the four corners pay
    // for the distance function: along a straight edge it is the distance to that edge, whose coverage a
    // ramp of vertex alphas across the edge's band gives through the plain shader.
    const float margin = std::max(r, softness / 2) + 1;
    const RectF inner{shape.x + margin, shape.y + margin, shape.width - 2 * margin,
                      shape.height - 2 * margin};
    // Too small to have a fully covered centre, so one quad through the shape shader does it all.
    // With radius 8 and softness 1 the margin is 9, which leaves nothing of a shape 18 pixels
    // high.
    if (inner.IsEmpty()) {
        Quad(texture, quad, uv, color, shape, r, softness);
        return;
    }
    enum class Kind { Corner, Ramp, Solid };
    // A flat colour's parts keep its one white texel, which sends them through the flat shader.
    const bool flat = &texture == &_atlas.Texture() && uv == _atlas.WhiteUv();
    auto part = [&](float l, float t, float rr, float b, Kind kind, Fade fade = {}) {
        const RectF p{l, t, rr - l, b - t};
        // Each part takes the same fraction of `uv` as it takes of `quad`: a part starting a
        // quarter of the way across starts a quarter of the way into the texture's span.
        const RectF pUv = flat ? uv
                               : RectF{uv.x + (l - quad.x) / quad.width * uv.width,
                                       uv.y + (t - quad.y) / quad.height * uv.height,
                                       p.width / quad.width * uv.width, p.height / quad.height * uv.height};
        if (kind == Kind::Corner)
            Quad(texture, p, pUv, color, shape, r, softness);
        else
            Quad(texture, p, pUv, color, shape, -1, 0, 1, 0, kind == Kind::Solid && opaqueTexels, fade);
    };
    part(quad.x, quad.y, inner.x, inner.y, Kind::Corner);
    part(inner.Right(), quad.y, quad.Right(), inner.y, Kind::Corner);
    part(quad.x, inner.Bottom(), inner.x, quad.Bottom(), Kind::Corner);
    part(inner.Right(), inner.Bottom(), quad.Right(), quad.Bottom(), Kind::Corner);

    // Coverage at `inward` pixels inside an edge, as the shape shader has it: a band `band` wide centred
    // on the edge, nothing shown outside it.
    const float band = std::max(softness, 1.0f);
    // With a band of 10 this gives 0.5 on the edge, 1 from 5 pixels inside and 0 from 5 pixels
    // outside.
    auto cover = [band](float inward) { return std::clamp(0.5f + inward / band, 0.0f, 1.0f); };
    const float outer = band / 2;
    // The edges' ramps where their bands lie within the quad, then the solid parts: the parts do not
    // overlap, so each kind goes in one batch.
    const float top = std::max(quad.y, shape.y - outer),
                bottom = std::min(quad.Bottom(), shape.Bottom() + outer);
    const float left = std::max(quad.x, shape.x - outer),
                right = std::min(quad.Right(), shape.Right() + outer);
    // Alpha at the outer rim of each ramp. A filled shape's quad ends at its own edge, so the ramp
    // starts half covered, at 0.5. A shadow's quad has room for the whole band, so its ramp starts
    // at 0.
    const float topA = cover(top - shape.y), bottomA = cover(shape.Bottom() - bottom);
    const float leftA = cover(left - shape.x), rightA = cover(shape.Right() - right);
    part(inner.x, top, inner.Right(), shape.y + outer, Kind::Ramp, {topA, topA, 1, 1});
    part(inner.x, shape.Bottom() - outer, inner.Right(), bottom, Kind::Ramp, {1, 1, bottomA, bottomA});
    part(left, inner.y, shape.x + outer, inner.Bottom(), Kind::Ramp, {leftA, 1, 1, leftA});
    part(shape.Right() - outer, inner.y, right, inner.Bottom(), Kind::Ramp, {1, rightA, rightA, 1});
    // These strips lie between the ramps and the centre. The margin exceeds half the band by at
    // least half a pixel, so none of them turns inside out.
    part(inner.x, shape.y + outer, inner.Right(), inner.y, Kind::Solid);
    part(inner.x, inner.Bottom(), inner.Right(), shape.Bottom() - outer, Kind::Solid);
    part(shape.x + outer, inner.y, inner.x, inner.Bottom(), Kind::Solid);
    part(inner.Right(), inner.y, shape.Right() - outer, inner.Bottom(), Kind::Solid);

    // The centre less what the occluder covers: a shadow offset from its card still shows a band of it.
    const RectF covered = occluder.Intersect(inner);
    if (covered.IsEmpty()) {
        part(inner.x, inner.y, inner.Right(), inner.Bottom(), Kind::Solid);
        return;
    }
    // Full-width strips above and below the covered area, then the left and right pieces between
    // them. They must not overlap, or a translucent colour would be blended twice. If the centre
    // spans rows 0 to 100 and the occluder covers its full width down to row 90, only a strip 10
    // high remains.
    if (covered.y > inner.y) part(inner.x, inner.y, inner.Right(), covered.y, Kind::Solid);
    if (covered.Bottom() < inner.Bottom())
        part(inner.x, covered.Bottom(), inner.Right(), inner.Bottom(), Kind::Solid);
    if (covered.x > inner.x) part(inner.x, covered.y, covered.x, covered.Bottom(), Kind::Solid);
    if (covered.Right() < inner.Right())
        part(covered.Right(), covered.y, inner.Right(), covered.Bottom(), Kind::Solid);
}

void Painter::FillRoundedRect(const RectF& rect, float radius, Color color) {
    if (radius <= 0) return FillRect(rect, color);
    // A softness of 1 gives the one-pixel edge used for anti-aliasing.
    RoundedQuad(_atlas.Texture(), rect, _atlas.WhiteUv(), color, rect, radius, 1, {}, true);
}

void Painter::DrawShadow(const RectF& rect, float radius, float blur, Color color, const RectF& occluder) {
    // The fade reaches half the blur beyond the rectangle, so growing the quad by the whole blur
    // leaves room for all of it. The texels are not declared opaque here, so even the solid parts
    // are blended.
    RoundedQuad(_atlas.Texture(), rect.Inflate(blur), _atlas.WhiteUv(), color, rect, radius, blur, occluder);
}

void Painter::DrawImage(const GlTexture& texture, const RectF& rect, const RectF& uv, Color tint,
                        float radius) {
    // Only a negative radius gives the plain quad. Zero still goes through RoundedQuad(), which
    // keeps the corners square but softens the edges.
    if (radius < 0)
        Quad(texture, rect, uv, tint, rect, -1, 0);
    else
        RoundedQuad(texture, rect, uv, tint, rect, radius, 1);
}

void Painter::DrawRadial(const GlTexture& texture, const RectF& rect, const RectF& uv, Color tint,
                         float amount, float startAngle, bool clockwise) {
    if (amount <= 0) return;
    const float sweep = std::min(amount, 1.0f);
    // The sign carries the direction: the shape shader sweeps by the size of the value and turns
    // the angle round when it is negative. A quarter turn anticlockwise is passed as -0.25. At a
    // full turn the shader leaves nothing out, whichever way it goes.
    Quad(texture, rect, uv, tint, rect, -1, 0, clockwise ? sweep : -sweep, startAngle);
}

void Painter::DrawSliced(const GlTexture& texture, const RectF& rect, const RectF& uv, Borders borders,
                         float scale, Color tint) {
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    // Corners shrink together when the rectangle is smaller than the two borders.
    float l = borders.left * scale, r = borders.right * scale, t = borders.top * scale,
          b = borders.bottom * scale;
    // Borders of 20 and 20 on a rectangle 30 wide give k = 0.75, so each shrinks to 15 and the two
    // meet without crossing.
    if (l + r > rect.width && l + r > 0) {
        const float k = rect.width / (l + r);
        l *= k, r *= k;
    }
    if (t + b > rect.height && t + b > 0) {
        const float k = rect.height / (t + b);
        t *= k, b *= k;
    }
    const float xs[] = {rect.x, rect.x + l, rect.Right() - r, rect.Right()};
    const float ys[] = {rect.y, rect.y + t, rect.Bottom() - b, rect.Bottom()};
    // The cuts in the texture use the borders as given, neither scaled nor shrunk: a smaller
    // corner shows its whole picture reduced, not cropped.
    const float us[] = {uv.x, uv.x + borders.left / tw, uv.Right() - borders.right / tw, uv.Right()};
    const float vs[] = {uv.y, uv.y + borders.top / th, uv.Bottom() - borders.bottom / th, uv.Bottom()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            RectF part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            RectF partUv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            // A border of zero makes an empty row or column, which Quad() drops; without borders
            // only the centre piece is left.
            Quad(texture, part, partUv, tint, part, -1, 0);
        }
}

RectF Painter::DrawText(const TextLayout& layout, float x, float y, Color color, float alpha) {
    const int size = layout.PixelSize();
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    // Grows the returned bounds. The first rectangle sets them outright, as starting from zeros
    // would always pull the origin in.
    auto cover = [&](const RectF& r) {
        left = any ? std::min(left, r.x) : r.x, top = any ? std::min(top, r.y) : r.y;
        right = any ? std::max(right, r.Right()) : r.Right(),
        bottom = any ? std::max(bottom, r.Bottom()) : r.Bottom();
        any = true;
    };
    for (const PlacedGlyph& g : layout.Glyphs()) {
        // The look-up may add the glyph to the atlas while the frame is being recorded. A glyph
        // without an entry is skipped and adds nothing to the bounds.
        const AtlasGlyph* placed = _atlas.Get(*g.face, g.glyph, size);
        if (!placed) continue;
        // Whole pixels keep glyph bitmaps sharp.
        RectF rect{std::round(x + g.x) + placed->left, std::round(y + g.y) + placed->top, placed->width,
                   placed->height};
        const Color c = g.color.value_or(color);
        Quad(_atlas.Texture(), rect, placed->uv, c.WithAlpha(c.a * alpha), rect, -1, 0);
        cover(rect);
    }
    for (const UnderlineBar& bar : layout.Underlines()) {
        // Only the top and the height go to whole pixels, which keeps the bar crisp; its ends stay
        // where the layout put them.
        RectF rect{x + bar.rect.x, std::round(y + bar.rect.y), bar.rect.width, std::round(bar.rect.height)};
        const Color c = bar.color.value_or(color);
        FillRect(rect, c.WithAlpha(c.a * alpha));
        cover(rect);
    }
    return {left, top, right - left, bottom - top};
}

void Painter::PushClip(const RectF& rect) {
    // Each entry is already cut by those below it, so the top one is the whole clip, and popping
    // restores the earlier one without working it out again.
    _clips.push_back(_clips.empty() ? rect : _clips.back().Intersect(rect));
    ApplyClip();
}

void Painter::PopClip() {
    // A pop with nothing pushed leaves the clip as it was, at the full target.
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

bool Painter::IsVisible(const RectF& rect) const { return !rect.Intersect(_visible).IsEmpty(); }

// Derives _visible and _scissor from the top clip and the surface's size, so it must run after
// either changes. Quad() uses the first to drop quads and stores the second in batches.
void Painter::ApplyClip() {
    const int targetHeight = _frame.surface.height;
    const RectF target{0, 0, static_cast<float>(_frame.surface.width), static_cast<float>(targetHeight)};
    if (_clips.empty()) {
        _visible = target;
        _scissor = {};
        return;
    }
    const RectF& c = _clips.back();
    // Rounds outwards so that partly covered pixels stay in: a clip from 10.4 to 20.2 becomes 10
    // to 21, 11 pixels wide.
    const int left = static_cast<int>(std::floor(c.x)), right = static_cast<int>(std::ceil(c.Right()));
    const int top = static_cast<int>(std::floor(c.y)), bottom = static_cast<int>(std::ceil(c.Bottom()));
    // Clips that do not meet may give negative sizes, which glScissor rejects with an error; zero
    // lets nothing through.
    const int width = std::max(0, right - left), height = std::max(0, bottom - top);
    // GL counts rows from the bottom: on a target 600 high, a clip over rows 100 to 150 starts at
    // 450.
    _scissor = {true, left, targetHeight - bottom, width, height};
    // What the scissor lets through, whole pixels.
    _visible = target.Intersect(RectF{static_cast<float>(left), static_cast<float>(top),
                                      static_cast<float>(width), static_cast<float>(height)});
}

} // namespace Engine::Render
