/*
 * Keeps the object on its printed target. OnStart subscribes to frame reports and losses; each
 * report makes Follow look up the object's name among the tracked targets and store the width and
 * pose, which Place turns into a transform. The late update calls Place again with the same stored
 * values.
 */
#include "sdk/ar/TrackedTarget.h"

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "sdk/ar/ArSession.h"

#include <algorithm>

namespace Sdk::Ar {

void TrackedTarget::OnStart() {
    if (!session) session = Engine::FindObjectOfType<ArSession>();
    ArSession* followed = session.Get();
    if (!followed) return;
    followed->onFrame.Add(*this, [this](const FrameReport& report) { Follow(report); });
    // A paused or stopped session loses its targets without a report.
    followed->onLost.Add(*this, [this](const Observation& seen) {
        if (seen.name == GetSceneObject().GetName()) _tracked = false;
    });
}

void TrackedTarget::Follow(const FrameReport&) {
    const std::string& name = GetSceneObject().GetName();
    const std::vector<Observation> tracked = session->GetTracked();
    const auto seen = std::find_if(tracked.begin(), tracked.end(),
                                   [&name](const Observation& o) { return o.name == name; });
    const bool wasTracked = _tracked;
    _tracked = seen != tracked.end();
    if (!_tracked) return;
    if (!wasTracked) {
        // The printed width, from whichever dataset holds the target now.
        _width = 0;
        // Read only when the target is newly found; if several active datasets hold the name, the
        // last one wins.
        for (const auto& dataSet : session->GetObjectTracker().ActiveDataSets())
            if (const ImageTarget* target = dataSet->Find(name)) _width = target->width;
    }
    // A frame that followed the page without a pose keeps the last one.
    if (seen->pose) _pose = seen->pose;
    Place();
}

void TrackedTarget::Place() {
    ArSession* followed = session.Get();
    if (!_tracked || !_pose || !(_width > 0) || !followed) return;
    const Engine::Transform& eye = followed->GetTransform();
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(eye.GetPosition() + eye.GetRotation().Rotate(_pose->position));
    // Rotations apply from right to left: object to tracker frame, then to camera, then to world.
    // A width of 0.21 scales a point at y = 0.5 to 0.105 m up the page.
    transform.SetRotation(eye.GetRotation() * _pose->rotation * PageToTarget());
    const auto scale = static_cast<float>(_width);
    transform.SetLocalScale({scale, scale, scale});
}

} // namespace Sdk::Ar
