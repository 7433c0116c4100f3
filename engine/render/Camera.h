#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Color.h"

#include <memory>

namespace Engine {

class Texture;

// Looks along its object's forward axis (+z, y up) and draws the scene's meshes under the canvases.
// Behind everything it shows a background colour and, when set, a background picture filling the view
// (the camera picture in AR). Cameras draw in ascending depth.
class Camera : public Component {
public:
    Color GetBackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    const std::shared_ptr<Texture>& GetBackgroundTexture() const { return _backgroundTexture; }
    void SetBackgroundTexture(std::shared_ptr<Texture> texture) { _backgroundTexture = std::move(texture); }
    // Vertical field of view, in degrees.
    float GetFieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees > 1 && degrees < 179 ? degrees : _fieldOfView; }
    float GetNearClip() const { return _near; }
    float GetFarClip() const { return _far; }
    void SetClipPlanes(float nearClip, float farClip) {
        if (nearClip > 0 && farClip > nearClip) _near = nearClip, _far = farClip;
    }
    int GetDepth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }

private:
    Color _background = Color::Black();
    std::shared_ptr<Texture> _backgroundTexture;
    float _fieldOfView = 60;
    float _near = 0.05f, _far = 100;
    int _depth = 0;
};

} // namespace Engine
