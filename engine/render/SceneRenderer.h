#pragma once
#include "engine/render/ComponentList.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTexture.h"

#include <vector>

namespace Engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class Scene;
class Transform;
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

    bool IsValid() const {
        return _color.IsValid() && _texture.IsValid() && _panel.IsValid() && _buttonPanel.IsValid() &&
               _lit.IsValid();
    }
    // Whether a camera would draw anything: a background, a mesh, or its render texture (cleared each frame).
    bool HasWork(const std::vector<Scene*>& scenes);
    // True when something was drawn onto `frame` itself (not only into render textures).
    bool Draw(const std::vector<Scene*>& scenes, const RenderTarget& frame);

private:
    struct Vertex {
        float x, y, z, u, v, nx, ny, nz;
    };
    bool DrawBackground(const Camera& camera, const RenderTarget& frame);
    // Binds the material's program with its properties set; the caller adds the projection.
    const GlProgram& Use(const Material& material);
    bool DrawMeshes(const Camera& camera, const RenderTarget& frame);
    // Fills the bound vertex and index buffers with the mesh in the camera's space.
    void FillBuffers(const MeshRenderer& renderer, const Mesh& mesh, const Material& material,
                     const Transform& eye);

    Painter& _painter;
    TextureCache& _textures;
    RenderTextureCache& _targets;
    GlProgram _color, _texture, _panel, _buttonPanel, _lit;
    GlTexture _white;
    GLuint _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;
    std::vector<Vertex> _vertices;
    // Every camera and mesh, and this frame's active ones, kept so that their room is reused.
    ComponentList<Camera> _allCameras;
    ComponentList<MeshRenderer> _allMeshes;
    std::vector<Camera*> _cameras;
    std::vector<MeshRenderer*> _meshes;
    std::vector<const RenderTarget*> _cleared;
};

} // namespace Engine::Render
