#pragma once
#include "engine/core/Vector3.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

class Transform;

// Tweens of a transform's position, scale and rotation on the current runtime, bound to the transform.
class TransformTweens {
public:
    static TweenHandle LocalPosition(Transform& transform, Vector3 to, float duration);
    static TweenHandle Position(Transform& transform, Vector3 to, float duration);
    static TweenHandle LocalScale(Transform& transform, Vector3 to, float duration);
    static TweenHandle LocalScale(Transform& transform, float to, float duration);
    // Euler angles in degrees. The start is read as the angles nearest the target, so a turn back to 0
    // from 315 goes by -45; with incremental loops every cycle turns on by (to - start).
    static TweenHandle LocalRotation(Transform& transform, Vector3 to, float duration);
};

} // namespace Engine
