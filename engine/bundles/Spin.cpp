/*
 * Turns an object a little each frame, in proportion to the time the frame took.
 */
#include "engine/bundles/Spin.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine::Bundles {

void Spin::OnUpdate() {
    if (degreesPerSecond == 0) return;
    Transform& t = GetTransform();
    // At 90 degrees per second, a frame of 0.02 seconds turns the object by 1.8 degrees.
    const float step = degreesPerSecond * Time::DeltaTime();
    t.SetLocalRotation(t.GetLocalRotation() * Quaternion::AngleAxis(step, axis));
}

} // namespace Engine::Bundles
