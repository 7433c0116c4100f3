#pragma once
#include "app/gui/Screen/Base/Screen.h"
#include "app/gui/Screen/Interface/IScreenListener.h"

namespace Gui::Screen::ArScene {

// A one-time overlay on the first opening of the camera that shows how to pick a scan mode; hidden once,
// it never comes back.
class SelectionTutorialScreen : public Base::Screen, public Interface::IScreenListener {
public:
    static constexpr const char* WatchedPrefKey = "selectionTutorialWatched";

    Engine::WeakRef<Engine::SceneObject> tutorialOverlay;

    void OnDisplay(Interface::IScreen&) override;
    void OnHide(Interface::IScreen&) override;

protected:
    void OnCreate() override;
};

} // namespace Gui::Screen::ArScene
