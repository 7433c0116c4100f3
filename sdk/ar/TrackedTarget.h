#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "sdk/ar/targets/TargetPose.h"

#include <optional>

namespace Sdk::Ar {

class ArSession;
struct FrameReport;

// Keeps a target's object where the session's tracker sees the target named like the object, so that what
// the AR camera draws below it (with the lens of the frame on screen) lands on the printed page in the
// camera picture. While the target is lost the object is left alone: hiding its content is the found and
// lost events' business, and whatever reset the object's transform meanwhile is overridden again once the
// target is back.
//
// Units and axes. The tracker's poses are in metres, in the target's own frame (centre of the page, x along
// its width, y out of its face, z towards its top; the width is the dataset's printed width). The object's
// own frame is the page's as the content is made for it: the page's centre at the origin, one unit for the
// page's width (its height is then the page's height over its width, 1.414 for an A4 page), x to the right,
// y up the page and z into it, away from the viewer (a point at z = -0.01 floats a hundredth of the width
// above the paper). The object is therefore turned a quarter turn about x from the tracker's frame and
// scaled by the printed width. Its parent is expected unscaled, as a dataset's targets are.
class TrackedTarget : public Engine::Component {
public:
    // The session whose reports are followed; the scene's one when not given before the first frame.
    Engine::WeakRef<ArSession> session;

    // The pose last applied, in the AR camera's space; nothing before the target was first tracked.
    const std::optional<TargetPose>& GetPose() const { return _pose; }
    bool IsTracked() const { return _tracked; }

    // The turn from the object's own frame to the tracker's frame of the target.
    static Engine::Quaternion PageToTarget() { return Engine::Quaternion::AngleAxis(90, {1, 0, 0}); }

protected:
    void OnStart() override;
    // Again after the frame's routines and updates, so that content reset meanwhile is drawn in place.
    void OnLateUpdate() override { Place(); }

private:
    void Follow(const FrameReport& report);
    void Place();

    std::optional<TargetPose> _pose;
    double _width = 0;
    bool _tracked = false;
};

} // namespace Sdk::Ar
