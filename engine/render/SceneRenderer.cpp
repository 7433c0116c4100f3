/*
 * Draws the cameras' backgrounds and meshes, into render textures first and then onto the frame.
 * HasWork() tells whether any of this is needed; Draw() gathers cameras and meshes afresh, so it
 * does not depend on that call. For each mesh, FillBuffers() moves the vertices into the camera's
 * space on the CPU and Use() selects the material's program, after which DrawMeshes() adds the
 * projection and draws. One vertex array and one pair of buffers serve all meshes, refilled each
 * time. The shaders output premultiplied colour, which the blend mode expects.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Scene.h"
#include "engine/image/Texture.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTextureCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraLens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Render {

namespace {

// Positions arrive in the camera's space (x right, y up, looking along +z); u_projection holds the
// perspective's x and y scales and the depth mapping, u_offset a lens's off-centre principal point.
constexpr const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
uniform vec4 u_projection;
uniform vec2 u_offset;
out vec2 v_uv;
void main() {
    gl_Position = vec4(a_position.x * u_projection.x + u_offset.x * a_position.z,
                       a_position.y * u_projection.y + u_offset.y * a_position.z,
                       a_position.z * u_projection.z + u_projection.w, a_position.z);
    v_uv = a_uv;
}
)";

// Lit meshes also carry their normal and where they are, both in the camera's space.
constexpr const char* LitVertexSource = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec3 a_normal;
uniform vec4 u_projection;
uniform vec2 u_offset;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_position;
void main() {
    gl_Position = vec4(a_position.x * u_projection.x + u_offset.x * a_position.z,
                       a_position.y * u_projection.y + u_offset.y * a_position.z,
                       a_position.z * u_projection.z + u_projection.w, a_position.z);
    v_uv = a_uv;
    v_normal = a_normal;
    v_position = a_position;
}
)";

// Takes straight alpha and puts out premultiplied: red at alpha 0.5 becomes (0.5, 0, 0, 0.5).
constexpr const char* ColorSource = R"(#version 300 es
precision highp float;
uniform vec4 u_color;
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = vec4(u_color.rgb * u_color.a, u_color.a); }
)";

constexpr const char* TextureSource = R"(#version 300 es
precision highp float;
uniform vec4 u_color;
uniform sampler2D u_texture;
in vec2 v_uv;
out vec4 o_color;
void main() {
    vec4 c = u_color * texture(u_texture, v_uv);
    o_color = vec4(c.rgb * c.a, c.a);
}
)";

// AR panels: rounded corners measured in uv space, faded as a whole.
constexpr const char* PanelSource = R"(#version 300 es
precision highp float;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform float u_cornerRadius;
uniform float u_opacity;
in vec2 v_uv;
out vec4 o_color;
void main() {
    vec2 q = abs(v_uv - 0.5) - 0.5 + u_cornerRadius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - u_cornerRadius;
    if (d > 0.0) discard;
    vec4 c = u_color * texture(u_texture, v_uv);
    c.a *= u_opacity;
    o_color = vec4(c.rgb * c.a, c.a);
}
)";

// 3-D buttons: sizes in the button's own units, so that corners stay round on a stretched face; the shine
// bands are soft-edged and brighten towards white.
constexpr const char* ButtonPanelSource = R"(#version 300 es
precision highp float;
uniform vec4 u_color;
uniform vec4 u_pressedColor;
uniform float u_press;
uniform vec2 u_size;
uniform float u_round;
uniform vec2 u_shine;
in vec2 v_uv;
out vec4 o_color;
const float BandHalfWidth = 0.08;
const float ShineStrength = 0.45;
float Band(float along, float centre) { return 1.0 - smoothstep(0.0, BandHalfWidth, abs(along - centre)); }
void main() {
    float r = u_round * min(u_size.x, u_size.y);
    vec2 q = abs((v_uv - 0.5) * u_size) - 0.5 * u_size + r;
    if (length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r > 0.0) discard;
    vec4 c = mix(u_color, u_pressedColor, u_press);
    float along = (v_uv.x + 1.0 - v_uv.y) * 0.5;
    float shine = max(Band(along, u_shine.x), Band(along, u_shine.y));
    c.rgb = mix(c.rgb, vec3(1.0), shine * ShineStrength);
    o_color = vec4(c.rgb * c.a, c.a);
}
)";

// A key light from above, left and behind the viewer, a fill light from the right and a dim sky: diffuse for
// the dielectric part, a normalised Blinn-Phong highlight whose width follows the roughness, and Schlick's
// Fresnel, which also makes glass more opaque at grazing angles. A mesh without normals takes its face's own
// (flat shading).
constexpr const char* LitSource = R"(#version 300 es
precision highp float;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform float u_metallic;
uniform float u_roughness;
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_position;
out vec4 o_color;
const vec3 KeyDirection = vec3(-0.45, 0.65, -0.61);
const vec3 KeyColor = vec3(1.0, 0.97, 0.92);
const vec3 FillDirection = vec3(0.7, 0.1, -0.7);
const vec3 FillColor = vec3(0.36, 0.36, 0.38);
const vec3 SkyColor = vec3(0.40, 0.41, 0.45);
void main() {
    vec4 base = u_color * texture(u_texture, v_uv);
    vec3 n = length(v_normal) > 0.0 ? normalize(v_normal) : normalize(cross(dFdx(v_position), dFdy(v_position)));
    vec3 v = normalize(-v_position);
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = normalize(KeyDirection);
    vec3 h = normalize(l + v);
    float nl = max(dot(n, l), 0.0), nh = max(dot(n, h), 0.0), nv = max(dot(n, v), 0.0);
    float r = clamp(u_roughness, 0.04, 1.0);
    float shininess = 2.0 / (r * r * r * r) - 2.0;
    vec3 f0 = mix(vec3(0.04), base.rgb, u_metallic);
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - nv, 5.0);
    float highlight = (shininess + 8.0) / 25.1327 * pow(nh, shininess) * nl;
    float fill = max(dot(n, normalize(FillDirection)), 0.0);
    vec3 diffuse = base.rgb * (1.0 - u_metallic) * (KeyColor * nl + FillColor * fill + SkyColor * (0.6 + 0.4 * n.y));
    vec3 rgb = diffuse + fresnel * (KeyColor * highlight + SkyColor * 0.25);
    float alpha = clamp(base.a + (1.0 - base.a) * max(fresnel.g, highlight * 0.1), 0.0, 1.0);
    o_color = vec4(rgb * alpha, alpha);
}
)";

// A material's colour alpha below this draws in the see-through pass.
constexpr float OpaqueAlpha = 0.999f;

// Sampled as 1 in every channel, so a textured shader bound to it shows its colour uniform alone.
constexpr std::uint8_t WhitePixel[4] = {255, 255, 255, 255};

// The active and enabled components among `all`, into a list kept from frame to frame.
template <class T> void Active(const std::vector<T*>& all, std::vector<T*>& out) {
    out.clear();
    for (T* c : all)
        if (c->IsActiveAndEnabled()) out.push_back(c);
}

// glUniform calls act on the program in use, so `program` must be the current one.
void SetColor(const GlProgram& program, const char* uniform, Color c) {
    glUniform4f(program.Uniform(uniform), c.r, c.g, c.b, c.a);
}

void SetButtonPanel(const GlProgram& program, const Material& material) {
    SetColor(program, "u_color", material.GetColor("_Color"));
    SetColor(program, "u_pressedColor", material.GetColor("_PressedColor", Color::Black()));
    // Blends from `_Color` to `_PressedColor`: at 0.25 the face is three quarters the first and
    // one quarter the second.
    glUniform1f(program.Uniform("u_press"), std::clamp(material.GetFloat("_GlobalAlpha"), 0.0f, 1.0f));
    constexpr float Thinnest = 1e-4f;
    // Zero or negative scales are raised to 0.0001, so the half size and corner radius computed in
    // the shader stay positive or zero.
    glUniform2f(program.Uniform("u_size"), std::max(material.GetFloat("_ScaleX", 1), Thinnest),
                std::max(material.GetFloat("_ScaleZ", 1), Thinnest));
    // A share of the shorter side: on a 2x1 face 0.25 gives a radius of 0.25, and 0.5 turns the
    // short ends into half circles.
    glUniform1f(program.Uniform("u_round"), std::clamp(material.GetFloat("_RoundValue"), 0.0f, 0.5f));
    // Across a face with uv in 0..1 the shader's `along` also runs from 0 to 1, and a band reaches
    // 0.08 to either side of its centre. The default of -1 therefore shows no band.
    glUniform2f(program.Uniform("u_shine"), material.GetFloat("_FirstShinePos", -1),
                material.GetFloat("_SecondShinePos", -1));
}

} // namespace

SceneRenderer::SceneRenderer(Painter& painter, TextureCache& textures, RenderTextureCache& targets)
    : _painter(painter), _textures(textures), _targets(targets), _color(VertexSource, ColorSource),
      _texture(VertexSource, TextureSource), _panel(VertexSource, PanelSource),
      _buttonPanel(VertexSource, ButtonPanelSource), _lit(LitVertexSource, LitSource),
      _white(1, 1, WhitePixel) {
    glGenVertexArrays(1, &_vertexArray);
    // The vertex array records the attribute layout and the index buffer binding, so binding it
    // again brings both back. The GL_ARRAY_BUFFER binding itself is not recorded.
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Only the lit vertex shader reads the normal; the other programs ignore this attribute.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, nx)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

bool SceneRenderer::HasWork(const std::vector<Scene*>& scenes) {
    Active(_allCameras.Of(scenes), _cameras);
    Active(_allMeshes.Of(scenes), _meshes);
    // Meshes need a camera to be seen, so without one there is no 3-D work however many are
    // active.
    if (_cameras.empty()) return false;
    if (!_meshes.empty()) return true;
    // Without meshes a camera still counts if it has a target texture, which must at least be
    // cleared, or an enabled background.
    return std::any_of(_cameras.begin(), _cameras.end(), [](const Camera* camera) {
        const CameraBackground* background = camera->GetComponent<CameraBackground>();
        return camera->GetTargetTexture() || (background && background->IsEnabled());
    });
}

bool SceneRenderer::Draw(const std::vector<Scene*>& scenes, const RenderTarget& frame) {
    Active(_allCameras.Of(scenes), _cameras);
    Active(_allMeshes.Of(scenes), _meshes);
    // Cameras with a target texture go first, so their pictures are finished before a frame camera
    // shows them; within each group lower depth draws first. A frame camera at 0, a texture camera
    // at 5 and a frame camera at -1 run as 5, -1, 0. The stable sort keeps cameras of equal depth
    // in their given order.
    SortStably(_cameras, [](const Camera* a, const Camera* b) {
        const bool aTexture = a->GetTargetTexture() != nullptr, bTexture = b->GetTargetTexture() != nullptr;
        return aTexture != bTexture ? aTexture : a->GetDepth() < b->GetDepth();
    });
    // Remembers the targets cleared during this call. Several cameras may share one, and only the
    // first may clear it, or it would erase what the others add. The frame itself is cleared by
    // the caller.
    _cleared.clear();
    bool drewOnFrame = false;
    for (const Camera* camera : _cameras) {
        const RenderTarget* target = &frame;
        if (camera->GetTargetTexture()) {
            // A target whose size cannot be had is reported by the cache and left out.
            target = _targets.Get(camera->GetTargetTexture());
            if (!target) continue;
            if (std::find(_cleared.begin(), _cleared.end(), target) == _cleared.end()) {
                _cleared.push_back(target);
                target->Bind();
                // A scissor left on would limit the clear to its rectangle.
                glDisable(GL_SCISSOR_TEST);
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
        }
        // The single | calls both functions; with || a drawn background would leave out the
        // meshes.
        const bool drew = DrawBackground(*camera, *target) | DrawMeshes(*camera, *target);
        // Drawing into a render texture does not count, so the caller learns only whether the
        // frame itself has been drawn on.
        if (target == &frame) drewOnFrame |= drew;
    }
    return drewOnFrame;
}

bool SceneRenderer::DrawBackground(const Camera& camera, const RenderTarget& frame) {
    const CameraBackground* background = camera.GetComponent<CameraBackground>();
    if (!background || !background->IsEnabled()) return false;
    const float w = static_cast<float>(frame.Width()), h = static_cast<float>(frame.Height());
    // No clear colour, so that what earlier cameras drew on this target stays beneath a
    // see-through background.
    _painter.Begin(frame, nullptr);
    _painter.FillRect({0, 0, w, h}, background->GetColor());
    if (const auto& picture = background->GetTexture()) {
        // Fill the view without distortion, cropping the picture's longer side.
        const float pictureAspect =
            static_cast<float>(picture->Width()) / static_cast<float>(picture->Height());
        const float viewAspect = w / h;
        RectF uv{0, 0, 1, 1};
        // A picture twice as wide as high on a square view keeps uv.width = 1 / 2 from uv.x =
        // 0.25, its middle half. One twice as high as wide is cut the same way in y.
        if (pictureAspect > viewAspect)
            uv.width = viewAspect / pictureAspect, uv.x = (1 - uv.width) / 2;
        else
            uv.height = pictureAspect / viewAspect, uv.y = (1 - uv.height) / 2;
        _painter.DrawImage(_textures.Get(picture), {0, 0, w, h}, uv, Color::White());
    }
    _painter.End();
    return true;
}

// Makes the material's program current, sets its uniforms and binds its texture. The caller gets
// the program back to set the projection on it. Shaders other than the four named below fall to
// the button panel.
const GlProgram& SceneRenderer::Use(const Material& material) {
    using Shader = Material::Shader;
    const Shader shader = material.GetShader();
    const GlProgram& program = shader == Shader::UnlitColor     ? _color
                               : shader == Shader::UnlitTexture ? _texture
                               : shader == Shader::Panel        ? _panel
                               : shader == Shader::Lit          ? _lit
                                                                : _buttonPanel;
    program.Use();
    // Button panels read their own set of properties and sample no texture, so nothing below
    // applies to them.
    if (&program == &_buttonPanel) {
        SetButtonPanel(program, material);
        return program;
    }
    SetColor(program, "u_color", material.GetColor("color"));
    if (&program == &_color) return program;
    // A material without a texture is its colour alone; a render texture that cannot be had shows nothing.
    const RenderTarget* picture =
        material.GetRenderTexture() ? _targets.Get(material.GetRenderTexture()) : nullptr;
    // A render texture takes precedence over an ordinary texture. If its target cannot be had, the
    // white pixel is bound, not the ordinary texture, and the colour alone remains.
    if (picture)
        picture->ColorTexture().Bind(0);
    else if (material.GetRenderTexture())
        _white.Bind(0);
    else
        (material.GetTexture() ? _textures.Get(material.GetTexture()) : _white).Bind(0);
    // Unit 0 is where each branch above bound its picture.
    glUniform1i(program.Uniform("u_texture"), 0);
    // The shader turns roughness r into a highlight exponent of 2 / r^4 - 2: the default 0.5 gives
    // 30, and 1 gives 0. It raises values under 0.04 to that, so a roughness of 0 passed here does
    // not divide by zero.
    if (&program == &_lit) {
        glUniform1f(program.Uniform("u_metallic"), std::clamp(material.GetFloat("metallic"), 0.0f, 1.0f));
        glUniform1f(program.Uniform("u_roughness"),
                    std::clamp(material.GetFloat("roughness", 0.5f), 0.0f, 1.0f));
    }
    if (&program == &_panel) {
        // Measured in uv: with 0.1, the corner at uv (0, 0) lies about 0.04 outside the arc and is
        // discarded, while 0.5 leaves a circle in uv space.
        glUniform1f(program.Uniform("u_cornerRadius"),
                    std::clamp(material.GetFloat("cornerRadius"), 0.0f, 0.5f));
        glUniform1f(program.Uniform("u_opacity"), std::clamp(material.GetFloat("opacity", 1), 0.0f, 1.0f));
    }
    return program;
}

bool SceneRenderer::DrawMeshes(const Camera& camera, const RenderTarget& frame) {
    const float aspect = static_cast<float>(frame.Width()) / static_cast<float>(frame.Height());
    // The field of view is vertical and in degrees; dividing by 360 takes half of it while
    // converting to radians. 60 degrees gives 1 / tan(30°), about 1.73.
    const float f = 1.0f / std::tan(camera.GetFieldOfView() * std::numbers::pi_v<float> / 360.0f);
    const float n = camera.GetNearClip(), far = camera.GetFarClip();
    // Maps the near plane to -1 and the far plane to 1 after the division by z. With n = 1 and far
    // = 3 the scale is 2 and the offset -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3. The two planes
    // must differ.
    const float depthScale = (far + n) / (far - n), depthOffset = -2 * far * n / (far - n);
    const Transform& eye = camera.GetTransform();
    // A camera with a real lens projects as that lens does.
    CameraLens::Projection lens{f / aspect, f, 0, 0};
    // The lens replaces the scales and the offset only; the near and far planes stay the camera's.
    if (const CameraLens* real = camera.GetComponent<CameraLens>();
        real && real->IsEnabled() && real->IsValid())
        lens = real->ProjectionFor(static_cast<float>(frame.Width()), static_cast<float>(frame.Height()));

    frame.Bind();
    // Only depth is cleared: this camera's meshes cover earlier cameras' pictures whatever their
    // distance, and the colour beneath is kept.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    // The source factor is GL_ONE because the shaders have already multiplied colour by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vertexArray);
    // Needed besides the vertex array, which does not restore this binding; FillBuffers() uploads
    // through it.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    bool drew = false;
    // Opaque meshes first; see-through lit ones (glass) after them, without writing depth, so that what
    // stands behind the glass is already there to be seen through.
    for (const bool seeThrough : {false, true}) {
        glDepthMask(seeThrough ? GL_FALSE : GL_TRUE);
        for (const MeshRenderer* renderer : _meshes) {
            const Mesh* mesh = renderer->GetMesh().get();
            const Material* material = renderer->GetMaterial().get();
            if (!mesh || !material || mesh->indices.empty() || !mesh->IsValid()) continue;
            // Only lit materials go to the second pass. Other shaders draw in the first and write
            // depth even when their colour is see-through. Within a pass meshes keep their list
            // order and are not sorted by distance.
            const bool glass =
                material->GetShader() == Material::Shader::Lit && material->GetColor("color").a < OpaqueAlpha;
            if (glass != seeThrough) continue;
            FillBuffers(*renderer, *mesh, *material, eye);
            const GlProgram& program = Use(*material);
            // Uniforms belong to a program, and the next mesh may use another one, so the
            // projection is set for each draw.
            glUniform4f(program.Uniform("u_projection"), lens.scaleX, lens.scaleY, depthScale, depthOffset);
            glUniform2f(program.Uniform("u_offset"), lens.offsetX, lens.offsetY);
            // The null pointer is an offset of 0 into the bound index buffer, not an absent list.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices.size()), GL_UNSIGNED_INT,
                           nullptr);
            drew = true;
        }
    }
    // glClear also obeys the depth mask: left off, it would keep the next camera's depth clear
    // from working.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    return drew;
}

// Expects the shared vertex array and vertex buffer to be bound. Positions, uvs and any normals
// are read by the same index, so the mesh must have passed the caller's IsValid() check.
void SceneRenderer::FillBuffers(const MeshRenderer& renderer, const Mesh& mesh, const Material& material,
                                const Transform& eye) {
    // Meshes are moved into the camera's space on the CPU: the place of the object's origin and its three
    // axes give the affine map, applied to every vertex.
    const Transform& place = renderer.GetTransform();
    const bool button = material.GetShader() == Material::Shader::ButtonPanel;
    // The lift is added in the object's local space, so it follows the object's own axes.
    const Vector3 lift{0, button ? material.GetFloat("_OffsetY") : 0, 0};
    const auto toEye = [&](Vector3 local) { return eye.InverseTransformPoint(place.TransformPoint(local)); };
    // Four transformed points are enough for the whole mesh. With origin (0, 0, 5) and ax (2, 0,
    // 0), the vertex (1, 0, 0) lands at (2, 0, 5).
    const Vector3 origin = toEye(lift);
    const Vector3 ax = toEye(lift + Vector3{1, 0, 0}) - origin, ay = toEye(lift + Vector3{0, 1, 0}) - origin,
                  az = toEye(lift + Vector3{0, 0, 1}) - origin;
    // Without normals each vertex gets a zero one, which the lit shader takes as the sign to work
    // out the face's own.
    const bool normals = !mesh.normals.empty();
    // A render texture holds its rows bottom first, as GL draws them; a texture's rows are top first.
    const bool bottomUp = material.GetRenderTexture() != nullptr;
    _vertices.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3 q = mesh.positions[i];
        const Vector3 p = origin + ax * q.x + ay * q.y + az * q.z;
        Vector3 n{0, 0, 0};
        if (normals) {
            const Vector3 m = mesh.normals[i];
            n = ax * m.x + ay * m.y + az * m.z;
        }
        // Turns v over for render textures: 0.25 becomes 0.75.
        const float v = bottomUp ? 1 - mesh.uvs[i].y : mesh.uvs[i].y;
        _vertices[i] = {p.x, p.y, p.z, mesh.uvs[i].x, v, n.x, n.y, n.z};
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    // The index buffer is the one recorded in the bound vertex array; without that array bound,
    // the indices would go elsewhere.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STREAM_DRAW);
}

} // namespace Engine::Render
