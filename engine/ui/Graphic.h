#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"

namespace Engine {

class Canvas;
class RectTransform;

// Something drawn in a UI rectangle: a colour, an opacity and whether it can receive the pointer.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;
    // The colour's alpha times every canvas group's above it.
    float GetEffectiveAlpha() const;
    // Drawn this frame: enabled, active and on a visible canvas.
    bool IsDrawn() const;
    // Whether the graphic's own shape covers `screen` (its rectangle unless a graphic says otherwise).
    virtual bool IsHitAt(Vector2 screen) const;
    // Whether the pointer at `screen` hits this graphic, masks and blocking groups considered.
    bool HitTest(Vector2 screen) const;

protected:
    Graphic() = default;

private:
    Color _color;
    bool _raycastTarget = true;
};

} // namespace Engine
