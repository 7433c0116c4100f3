/*
 * Turns a transform property into a getter and a setter and passes both to TweenSystem::Property,
 * which returns the handle. The call itself reads and moves nothing: the getter runs when the
 * tween begins, after its delay, and the setter runs as it advances. Rotation differs in that its
 * getter shifts the angles it reads to suit the target.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>

namespace Engine {

namespace {

// `angle` moved by whole turns to within half a turn of `target`.
float Nearest(float angle, float target) {
    // fmod keeps the sign of its dividend, so `d` lies between -360 and 360 and may need one turn
    // either way. For 10 towards 350, `d` is -340, then 20, and 370 is returned, so the blend
    // turns by 20 degrees instead of 340.
    float d = std::fmod(angle - target, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return target + d;
}

} // namespace

TweenHandle TransformTweens::LocalPosition(Transform& t, Vector3 to, float duration) {
    return TweenSystem::Current().Property(
        t, to, duration, [](Transform& x) { return x.GetLocalPosition(); },
        [](Transform& x, Vector3 v) { x.SetLocalPosition(v); });
}

TweenHandle TransformTweens::Position(Transform& t, Vector3 to, float duration) {
    return TweenSystem::Current().Property(
        t, to, duration, [](Transform& x) { return x.GetPosition(); },
        [](Transform& x, Vector3 v) { x.SetPosition(v); });
}

TweenHandle TransformTweens::LocalScale(Transform& t, Vector3 to, float duration) {
    return TweenSystem::Current().Property(
        t, to, duration, [](Transform& x) { return x.GetLocalScale(); },
        [](Transform& x, Vector3 v) { x.SetLocalScale(v); });
}

TweenHandle TransformTweens::LocalScale(Transform& t, float to, float duration) {
    return LocalScale(t, Vector3{to, to, to}, duration);
}

TweenHandle TransformTweens::LocalRotation(Transform& t, Vector3 to, float duration) {
    return TweenSystem::Current().Property(
        t, to, duration,
        [to](Transform& x) {
            // `to` is captured by value because this runs after LocalRotation has returned.
            const Vector3 now = x.GetLocalEulerAngles();
            return Vector3{Nearest(now.x, to.x), Nearest(now.y, to.y), Nearest(now.z, to.z)};
        },
        [](Transform& x, Vector3 v) {
            // UI spinners turn about z only: one sine and cosine instead of three.
            if (v.x == 0 && v.y == 0)
                x.SetLocalRotation(Quaternion::AngleAxis(v.z, {0, 0, 1}));
            else
                x.SetLocalEulerAngles(v);
        });
}

} // namespace Engine
