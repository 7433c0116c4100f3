#pragma once
#include "engine/core/Component.h"

namespace Engine {

class SceneObject;

// Fades, locks or lets touches through a whole subtree. Alphas multiply down the tree; a group that is
// not interactable makes every control below it inert; one that does not block touches makes its
// graphics transparent to the pointer.
class CanvasGroup : public Component {
public:
    float GetAlpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool GetBlocksTouches() const { return _blocksTouches; }
    void SetBlocksTouches(bool value) { _blocksTouches = value; }

    // Products and conjunctions over the enabled groups at and above `object`.
    static float AlphaAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksTouchesAt(const SceneObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksTouches = true;
};

} // namespace Engine
