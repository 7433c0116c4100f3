#pragma once
#include "engine/render/GlProgram.h"
#include "engine/render/GlTexture.h"

#include <vector>

namespace Engine {
class Camera;
class Material;
class Scene;
} // namespace Engine

namespace Engine::Render {

class Painter;
class RenderTarget;
class RenderTextureCache;
class TextureCache;

// Draws the 3-D part of the frame: for each enabled camera, in ascending depth, its background (see
// CameraBackground), then every mesh renderer seen in perspective with depth testing. Cameras with a target
// texture come first, so that the UI drawn after can show their pictures in the same frame; each target is
// cleared to transparent before its first camera draws.
class SceneRenderer {
public:
    SceneRenderer(Painter& painter, TextureCache& textures, RenderTextureCache& targets);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool IsValid() const { return _color.IsValid() && _texture.IsValid() && _panel.IsValid() && _buttonPanel.IsValid(); }
    void Draw(const std::vector<Scene*>& scenes, const RenderTarget& frame);

private:
    struct Vertex {
        float x, y, z, u, v;
    };
    void DrawBackground(const Camera& camera, const RenderTarget& frame);
    // Binds the material's program with its properties set; the caller adds the projection.
    const GlProgram& Use(const Material& material);
    void DrawMeshes(const Camera& camera, const std::vector<Scene*>& scenes, const RenderTarget& frame);

    Painter& _painter;
    TextureCache& _textures;
    RenderTextureCache& _targets;
    GlProgram _color, _texture, _panel, _buttonPanel;
    GlTexture _white;
    GLuint _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;
    std::vector<Vertex> _vertices;
};

} // namespace Engine::Render
