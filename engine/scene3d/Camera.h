#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/scene3d/Ray.h"

#include <memory>

namespace Engine {

class RenderTexture;

// A perspective view from its object along the object's local +z, with +y up. The active camera is the
// enabled screen camera of highest depth (the latest enabled on a tie). A camera with a target texture draws
// into it, before the screen's cameras, instead of onto the screen.
class Camera : public Component {
public:
    float GetFieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float GetNearClip() const { return _near; }
    void SetNearClip(float value);
    float GetFarClip() const { return _far; }
    void SetFarClip(float value);
    float GetDepth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { _target = std::move(target); }

    // The ray through a screen point (pixels, origin lower-left) of a screen of `screenSize` pixels, through
    // the CameraLens on the same object when it has one, as the renderer draws.
    Ray ScreenPointToRay(Vector2 screen, Vector2 screenSize) const;

    static Camera* GetActive();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60;
    float _near = 0.3f;
    float _far = 1000;
    float _depth = 0;
    std::shared_ptr<RenderTexture> _target;
};

} // namespace Engine
