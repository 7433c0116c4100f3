#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Engine {

// Scales a root canvas so that a layout designed for the reference resolution fits the screen. `match`
// blends between fitting the width (0) and the height (1), geometrically. While disabled the canvas
// keeps the last scale.
class CanvasScaler : public Component {
public:
    Vector2 GetReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    float GetMatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);

    float ScaleFor(Vector2 screen) const;

private:
    Vector2 _referenceResolution{1080, 1920};
    float _match = 0;
};

} // namespace Engine
