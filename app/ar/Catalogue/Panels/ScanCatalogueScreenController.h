#pragma once
#include "app/ar/Catalogue/ScanCatalogueState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Canvas;
}

// An overlay panel of the catalogue flow, shown while the flow is in the panel's state and hidden
// otherwise. It registers with the flow on its first frame.
class ScanCatalogueScreenController : public Engine::Component {
public:
    // Scene data: the state the panel belongs to, and its canvas (the one on its object when not set).
    ScanCatalogueState screenScanCatalogueState = ScanCatalogueState::None;
    Engine::WeakRef<Engine::Canvas> screenCatalogueCanvas;

    void OnDisplay();
    void OnHide();
    // When the flow enters the panel's state, after OnDisplay.
    virtual void OnEnter();
    // Every frame while the flow is in the panel's state.
    virtual void OnExecute() {}
    void RegisterToScanCatalogueManager();

protected:
    void OnStart() override;
};
