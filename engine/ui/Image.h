#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

#include <memory>

namespace Engine {

class Sprite;

// A sprite drawn in the rectangle: stretched, nine-sliced, or partly filled.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where a fill starts: for horizontal fills left/right, vertical bottom/top, radial the edge.
    enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    float GetFillAmount() const { return _fillAmount; }
    // Clamped to [0, 1]; NaN is ignored.
    void SetFillAmount(float amount);
    bool GetFillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value) { _fillClockwise = value; }
    bool GetPreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }

    // Whether the point at `uv` (0..1 across the rectangle) is drawn by the fill; always true unless
    // the type is Filled.
    bool IsFilledAt(Vector2 uv) const;
    // The largest rectangle of `aspect` (width / height) centred in `area`.
    static Rect FitAspect(Rect area, float aspect);

private:
    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    FillOrigin _fillOrigin = FillOrigin::Bottom;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

} // namespace Engine
