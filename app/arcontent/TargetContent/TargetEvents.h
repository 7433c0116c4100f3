#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>

namespace ArContent {

// The found and lost events of one image target, raised by the tracker. Being found shows the target's
// content (its renderers, colliders and canvases below it); being lost hides it again. The events are made
// on demand, so that a listener can tell whether anyone made them.
class TargetEvents : public Engine::Component {
public:
    std::optional<Engine::Event<>> onTargetFound;
    std::optional<Engine::Event<>> onTargetLost;

    bool IsTracked() const { return _tracked; }
    // Called by the tracker as the page comes into view and leaves it.
    void OnTrackingFound();
    void OnTrackingLost();
    // Shows or hides what is below the target now; content made while the page is lost stays hidden.
    void ShowContent(bool shown) const;

protected:
    void OnCreate() override;

private:
    bool _tracked = false;
};

} // namespace ArContent
