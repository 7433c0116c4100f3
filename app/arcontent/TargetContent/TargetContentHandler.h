#pragma once
#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace ArContent {

class TargetEvents;

// What the two kinds of page content share: they listen to their target's found and lost events, hide the
// scanner's viewfinder while the page is tracked, send the page-scan event, and pass a tap on a wine to the
// scanner.
class TargetContentHandler : public Engine::Component {
public:
    void EnableTracking();
    void DisableTracking();
    void SendAnalytics();
    // Content taps: a tap handler on every collider under `target`, passing the tapped object on.
    void ReApplyShader(Engine::SceneObject& target);
    void OnClickWine(Engine::SceneObject& go);

protected:
    // Adds the steps, in order, to the target's found and lost events (made when absent). Nothing when the
    // target has no target events.
    void Register(std::vector<std::function<void()>> onFound, std::vector<std::function<void()>> onLost);
    // The target back at the origin, unscaled and unturned, as the tracker expects its targets.
    static void ResetToOrigin(Engine::SceneObject& object);
};

} // namespace ArContent
