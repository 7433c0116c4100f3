/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. A
 * pointer position becomes a fraction of the slider's width, then a value. Pointer and code
 * changes alike end in Apply, which clamps, stores and redraws before notifying, so listeners see
 * the finished state.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Slider::SetMinValue(float value) {
    if (!std::isfinite(value) || value == _min) return;
    _min = value;
    Apply(_value, true);
    // Needed even if the value did not change, because its fraction did: 5 sits at 0.5 in 0 to 10
    // but at 0.25 in 0 to 20.
    PlaceVisuals();
}

void Slider::SetMaxValue(float value) {
    if (!std::isfinite(value) || value == _max) return;
    _max = value;
    Apply(_value, true);
    PlaceVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Apply(_value, true);
}

float Slider::GetNormalizedValue() const { return _max == _min ? 0 : (_value - _min) / (_max - _min); }

void Slider::SetNormalizedValue(float value) {
    if (std::isfinite(value)) SetValue(_min + (_max - _min) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::OnPointerPress(const PointerEvent& event) { SetFromPointer(event.position); }

void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event.position); }

void Slider::Apply(float value, bool notify) {
    if (!std::isfinite(value)) return;
    const float clamped = Clamp(value);
    // Compared after clamping and rounding, so a drag within one whole step raises no event.
    if (clamped == _value) return;
    _value = clamped;
    PlaceVisuals();
    if (notify) _onValueChanged.Invoke(_value);
}

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    PlaceVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    PlaceVisuals();
}

void Slider::PlaceVisuals() {
    const float at = std::clamp(GetNormalizedValue(), 0.0f, 1.0f);
    if (RectTransform* fill = _fill.Get()) {
        fill->SetAnchorMin({0, fill->GetAnchorMin().y});
        fill->SetAnchorMax({at, fill->GetAnchorMax().y});
    }
    if (RectTransform* handle = _handle.Get()) {
        handle->SetAnchorMin({at, handle->GetAnchorMin().y});
        handle->SetAnchorMax({at, handle->GetAnchorMax().y});
    }
}

float Slider::Clamp(float value) const {
    // The limits may be reversed, and std::clamp needs them in order.
    const float v = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::SetFromPointer(Vector2 screen) {
    if (!IsInteractable()) return;
    const RectTransform* rect = RectTransform::Of(GetSceneObject());
    if (!rect) return;
    const Rect r = rect->GetRect();
    if (r.width <= 0) return;
    // With a left edge at -100 and a width of 200, a local x of 50 gives 0.75. Positions outside
    // the rectangle are clamped by SetNormalizedValue.
    SetNormalizedValue((rect->ScreenToLocalPoint(screen).x - r.x) / r.width);
}

} // namespace Engine
