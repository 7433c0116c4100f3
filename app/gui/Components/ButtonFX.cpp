/*
 * Animates a button by writing shader properties each frame. OnStart records the material's
 * resting colours and roundness, OnUpdate moves the float and shine, and a press changes alpha and
 * the roundness target. The release flashes the pressed colour, then a short routine restores the
 * resting look.
 */
#include "app/gui/Components/ButtonFX.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace Gui::Components {

Engine::Material* ButtonFX::GetMaterial() const {
    // Looked up afresh by each caller, which must accept null.
    return meshRenderer ? meshRenderer->GetMaterial().get() : nullptr;
}

void ButtonFX::OnStart() {
    meshRenderer = GetComponent<Engine::MeshRenderer>();
    Engine::Material* material = GetMaterial();
    if (!material) return;
    baseColor = material->GetColor("_Color");
    pressedColor = material->GetColor("_PressedColor");
    roundTo = material->GetFloat("_RoundValue");
    const Engine::Vector3 position = GetTransform().GetPosition();
    const Engine::Vector3 scale = GetTransform().GetLossyScale();
    // Shifts the animation by position, so buttons in different places do not move in step: x = 1
    // and z = 2 puts one 3 s ahead.
    offset = position.x + position.z;
    // Written once, so a later change of scale does not reach the shader.
    material->SetFloat("_ScaleX", scale.x);
    material->SetFloat("_ScaleZ", scale.z);
}

void ButtonFX::OnUpdate() {
    Engine::Material* material = GetMaterial();
    if (!material) return;
    Engine::Runtime::Current().Demand().Request(); // the button floats and shines without end
    const float round = material->GetFloat("_RoundValue");
    // Roundness only grows here, by 1 per second: 0.02 to 0.05 takes about 0.03 s and may
    // overshoot by part of a frame's step. Going back down is done by ResetAfterFlash.
    if (round < roundTo) material->SetFloat("_RoundValue", round + Engine::Time::DeltaTime());
    const double time = Engine::Time::GetTime() + offset;
    // Swings between 0.01 and 0.51, repeating every pi seconds because of the absolute value.
    floatingOffset = float(std::abs(std::cos(time)) * 0.5 + 0.01);
    const Engine::Transform& transform = GetTransform();
    // The height is divided by the vertical scale, which must not be 0: y = 2 at scale 4 takes off
    // 0.5.
    material->SetFloat("_OffsetY", floatingOffset - transform.GetPosition().y / transform.GetLossyScale().y);
    // Over the 5 s period the first band runs from -1 towards 14 and the second from -1.6 towards
    // 15.9. The second starts behind and catches up at 1.2 s, where both are at 2.6.
    const double phase = std::fmod(time, ShinePeriod);
    firstShinePos = float(phase * 3 - 1);
    secondShinePos = float(phase * 3.5 - 1.6);
    material->SetFloat("_FirstShinePos", firstShinePos);
    material->SetFloat("_SecondShinePos", secondShinePos);
}

void ButtonFX::OnColliderPress() {
    Engine::Material* material = GetMaterial();
    if (!material) return;
    material->SetFloat("_GlobalAlpha", PressedAlpha);
    roundTo = PressedRound;
}

// Any end of the press resets the look, whether or not the pointer is still over the button.
void ButtonFX::OnColliderRelease(bool) {
    Engine::Material* material = GetMaterial();
    // An alpha above 0 marks a press under way, so a release without one causes no flash.
    if (!material || material->GetFloat("_GlobalAlpha") <= 0) return;
    material->SetColor("_Color", pressedColor);
    StartRoutine(ResetAfterFlash());
}

Engine::Routine ButtonFX::ResetAfterFlash() {
    co_await Engine::RealSeconds{FlashSeconds};
    // Fetched again because the renderer's material may have changed during the wait.
    Engine::Material* material = GetMaterial();
    if (!material) co_return;
    material->SetColor("_Color", baseColor);
    material->SetFloat("_GlobalAlpha", 0);
    // Set directly, as OnUpdate never lowers it; the matching target below stops it from growing
    // again.
    material->SetFloat("_RoundValue", RestRound);
    roundTo = RestRound;
}

} // namespace Gui::Components
