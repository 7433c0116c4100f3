#pragma once
#include "engine/core/Component.h"
#include "engine/scene3d/ColliderPointerHandler.h"
#include "engine/ui/Color.h"

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine

namespace Gui::Components {

// Drives the button-panel material of a 3-D button's mesh: it floats, two shine bands sweep across it, and
// a press darkens and sharpens it until the release flashes the pressed colour.
class ButtonFX : public Engine::Component, public Engine::ColliderPointerHandler {
public:
    static constexpr float PressedAlpha = 0.5f;
    static constexpr float PressedRound = 0.05f;
    static constexpr float RestRound = 0.02f;
    static constexpr float FlashSeconds = 0.05f;
    static constexpr double ShinePeriod = 5;

    float roundTo = 0;
    float floatingOffset = 0;
    Engine::Color baseColor;
    Engine::Color pressedColor;
    // The object's renderer, kept on the first frame; its material's shader reads the properties written
    // here.
    Engine::MeshRenderer* meshRenderer = nullptr;
    float firstShinePos = -1;
    float secondShinePos = -1;
    float offset = 0;

    void OnColliderPress() override;
    void OnColliderRelease(bool overSameObject) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // The renderer's current material, or null.
    Engine::Material* GetMaterial() const;
    Engine::Routine ResetAfterFlash();
};

} // namespace Gui::Components
