#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Control.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PressHandler.h"

namespace Engine {

class RectTransform;

// A value between a minimum and a maximum, set by code or by pressing and dragging along the slider's
// rectangle from left to right. Whole numbers round the value.
class Slider : public Control, public PressHandler, public DragHandler {
public:
    float GetMinValue() const { return _min; }
    void SetMinValue(float value);
    float GetMaxValue() const { return _max; }
    void SetMaxValue(float value);
    bool GetWholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    float GetValue() const { return _value; }
    void SetValue(float value) { Apply(value, true); }
    void SetValueWithoutNotify(float value) { Apply(value, false); }
    float GetNormalizedValue() const;
    void SetNormalizedValue(float value);
    Event<float>& OnValueChanged() { return _onValueChanged; }
    // What shows the value: a fill stretched from the left edge up to it, and a handle centred on it (both
    // children of the slider's rectangle, placed by their anchors).
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerPress(const PointerEvent& event) override;
    void OnPointerRelease(const PointerEvent&) override {}
    void OnDragBegin(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent&) override {}

private:
    void Apply(float value, bool notify);
    float Clamp(float value) const;
    void SetFromPointer(Vector2 screen);
    void PlaceVisuals();

    float _min = 0;
    float _max = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    Event<float> _onValueChanged;
    WeakRef<RectTransform> _fill;
    WeakRef<RectTransform> _handle;
};

} // namespace Engine
