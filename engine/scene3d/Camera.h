#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/scene3d/Ray.h"

namespace Engine {

// A perspective view from its object along the object's local +z, with +y up. The active camera is the
// enabled one of highest depth (the latest enabled on a tie).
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

    // The ray through a screen point (pixels, origin lower-left) of a screen of `screenSize` pixels.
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
};

} // namespace Engine
