#pragma once
#include "engine/core/Component.h"
#include "engine/scene3d/ColliderPointerHandler.h"

#include <functional>

// A tap on the collider of its object (a wine panel, a bottle of page content): pressed and released over
// it while the component is active and enabled. A press over a UI element never reaches it.
class WineClickHandler : public Engine::Component, public Engine::ColliderPointerHandler {
public:
    std::function<void(Engine::SceneObject&)> OnClickWine;
    std::function<void()> OnClickWineEan;

    bool IsOn() const { return _isOn; }

    void OnColliderPress() override;
    void OnColliderRelease(bool overSameObject) override;

private:
    bool _isOn = false;
};
