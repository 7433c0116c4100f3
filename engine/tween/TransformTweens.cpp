#include "engine/tween/TransformTweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>

namespace Engine {

namespace {

// `angle` moved by whole turns to within half a turn of `target`.
float Nearest(float angle, float target) {
    float d = std::fmod(angle - target, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return target + d;
}

} // namespace

TweenHandle TransformTweens::LocalPosition(Transform& t, Vector3 to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&t] { return TweenValue::Of(t.GetLocalPosition()); },
        [&t](const TweenValue& v) { t.SetLocalPosition(v.As<Vector3>()); }, &t);
}

TweenHandle TransformTweens::Position(Transform& t, Vector3 to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&t] { return TweenValue::Of(t.GetPosition()); },
        [&t](const TweenValue& v) { t.SetPosition(v.As<Vector3>()); }, &t);
}

TweenHandle TransformTweens::LocalScale(Transform& t, Vector3 to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&t] { return TweenValue::Of(t.GetLocalScale()); },
        [&t](const TweenValue& v) { t.SetLocalScale(v.As<Vector3>()); }, &t);
}

TweenHandle TransformTweens::LocalScale(Transform& t, float to, float duration) {
    return LocalScale(t, Vector3{to, to, to}, duration);
}

TweenHandle TransformTweens::LocalRotation(Transform& t, Vector3 to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration,
        [&t, to] {
            const Vector3 now = t.GetLocalEulerAngles();
            return TweenValue::Of(Vector3{Nearest(now.x, to.x), Nearest(now.y, to.y), Nearest(now.z, to.z)});
        },
        [&t](const TweenValue& v) { t.SetLocalEulerAngles(v.As<Vector3>()); }, &t);
}

} // namespace Engine
