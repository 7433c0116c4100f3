#pragma once
#include "app/gui/Screen/Interface/IScreenListener.h"
#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace AppScenes {

// The circle loader in the app's look: a gold ring that grows, shrinks and spins while its screen is
// shown, and stands still (inactive) while it is hidden.
class LoaderView : public Engine::Component, public Gui::Screen::Interface::IScreenListener {
public:
    // The loader centred in `parent`, `top` reference pixels below its top edge, following `screen`.
    static LoaderView& Build(Engine::SceneObject& parent, float top, Gui::Screen::Interface::IScreen& screen);

    void OnDisplay(Gui::Screen::Interface::IScreen& screen) override;
    void OnHide(Gui::Screen::Interface::IScreen& screen) override;

private:
    Engine::WeakRef<Engine::SceneObject> _ring;
};

} // namespace AppScenes
