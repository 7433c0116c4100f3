#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/Painter.h"
#include "engine/ui/Color.h"

namespace Engine {

// How the renderer shapes the image or raw image on the same object: rounded corners, a soft shadow
// underneath (cards), and the borders that stay unstretched when the image is sliced. Lengths are in the
// canvas's units; slice borders in texture pixels.
class ImageShape : public Component {
public:
    float GetCornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius > 0 ? radius : 0; }
    Color GetShadowColor() const { return _shadowColor; }
    float GetShadowBlur() const { return _shadowBlur; }
    // The shadow's offset, y downwards.
    Vector2 GetShadowOffset() const { return _shadowOffset; }
    void SetShadow(Color color, float blur, Vector2 offset) {
        _shadowColor = color;
        _shadowBlur = blur > 0 ? blur : 0;
        _shadowOffset = offset;
    }
    bool HasShadow() const { return _shadowColor.a > 0; }
    Render::Borders GetSliceBorders() const { return _slice; }
    void SetSliceBorders(Render::Borders borders) { _slice = borders; }

private:
    float _cornerRadius = 0;
    Color _shadowColor = Color::Clear();
    float _shadowBlur = 0;
    Vector2 _shadowOffset;
    Render::Borders _slice;
};

} // namespace Engine
