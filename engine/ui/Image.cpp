/*
 * Decides which points of a partly filled image are drawn and fits an aspect ratio into a
 * rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::SetFillAmount(float amount) {
    if (std::isfinite(amount)) _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

bool Image::IsFilledAt(Vector2 uv) const {
    if (_type != Type::Filled) return true;
    // Handled apart because the comparisons below include their edge and would still fill a line
    // at amount 0.
    if (_fillAmount <= 0) return false;
    if (_fillAmount >= 1) return true;
    switch (_fillMethod) {
    case FillMethod::Horizontal:
        // Any origin but Right fills from the left, the default Bottom included.
        return _fillOrigin == FillOrigin::Right ? uv.x >= 1 - _fillAmount : uv.x <= _fillAmount;
    case FillMethod::Vertical:
        return _fillOrigin == FillOrigin::Top ? uv.y >= 1 - _fillAmount : uv.y <= _fillAmount;
    case FillMethod::Radial360: {
        constexpr float pi = 3.14159265358979f;
        // Angle of the point, measured from the origin edge's direction around the centre.
        const float dx = uv.x - 0.5f, dy = uv.y - 0.5f;
        float start = 0;
        switch (_fillOrigin) {
        case FillOrigin::Bottom:
            start = -pi / 2;
            break;
        case FillOrigin::Right:
            start = 0;
            break;
        case FillOrigin::Top:
            start = pi / 2;
            break;
        case FillOrigin::Left:
            start = pi;
            break;
        }
        // With a clockwise fill from the bottom, the middle of the left edge has angle pi, less
        // -pi/2 makes 3pi/2, negated and wrapped pi/2: a quarter turn, so it is drawn once the
        // amount passes 0.25.
        float angle = std::atan2(dy, dx) - start;
        if (_fillClockwise) angle = -angle;
        angle = std::fmod(angle, 2 * pi);
        // fmod keeps the sign of its input, so negative angles need one more turn to land in [0,
        // 2pi).
        if (angle < 0) angle += 2 * pi;
        return angle <= _fillAmount * 2 * pi;
    }
    }
    return true;
}

Rect Image::FitAspect(Rect area, float aspect) {
    if (!(aspect > 0) || !std::isfinite(aspect) || area.width <= 0 || area.height <= 0) return area;
    float w = area.width, h = area.width / aspect;
    // Width is tried first, and height takes over if that is too tall: aspect 1 in 200x100 gives
    // 100x100, inset by 50 on each side.
    if (h > area.height) {
        h = area.height;
        w = h * aspect;
    }
    return {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h};
}

} // namespace Engine
