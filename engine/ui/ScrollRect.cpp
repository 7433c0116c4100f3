/*
 * Scrolls by changing the content's anchored position, comparing its bounds with the viewport's in
 * the viewport's local space. A drag places the content at its starting position plus the
 * pointer's travel, while the late update samples the velocity; after release the late update
 * coasts, springs back or clamps. Drags, late updates and the normalised setters all move the
 * content through the virtual SetContentPosition, which holds locked axes still and raises the
 * value event. OnDragBegin must come before OnDrag, because it records the starting points and
 * sets the flag that OnDrag checks.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content dragged `overshoot` past an edge is drawn: less and less the further it goes.
float RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the overshoot and stays below viewSize. An overshoot of 100 in
    // a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1)) * viewSize *
           (overshoot < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that reaches it in about `smoothTime` and never overshoots.
float Spring(float current, float target, float& speed, float smoothTime, float dt) {
    // An elasticity of 0 is allowed, so this floor prevents a division by zero and makes the
    // spring practically instant.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // True when the step reached or crossed the target from the side it started on; snapping there
    // and clearing the speed prevents oscillation.
    if ((target - current > 0) == (next > target)) {
        next = target;
        speed = 0;
    }
    return next;
}

// Takes the smallest upright box around the four transformed corners, so a rotated or scaled
// content still gets usable bounds.
Rect BoundsIn(const RectTransform& space, const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    Vector2 min{INFINITY, INFINITY}, max{-INFINITY, -INFINITY};
    for (const Vector3& c : corners) {
        const Vector2 p = space.WorldToLocalPoint({c.x, c.y});
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

} // namespace

void ScrollRect::SetContent(RectTransform* content) { _content = content; }

RectTransform& ScrollRect::GetViewport() const {
    if (RectTransform* viewport = _viewport.Get()) return *viewport;
    return static_cast<RectTransform&>(GetTransform());
}

void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = viewport; }

void ScrollRect::SetElasticity(float value) {
    if (std::isfinite(value) && value >= 0) _elasticity = value;
}

void ScrollRect::SetDeceleration(float value) {
    if (std::isfinite(value)) _deceleration = std::clamp(value, 0.0f, 1.0f);
}

Rect ScrollRect::GetViewBounds() const { return GetViewport().GetRect(); }

Rect ScrollRect::GetContentBounds() const {
    const RectTransform* content = _content.Get();
    if (!content) return {};
    return BoundsIn(GetViewport(), *content);
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    const Rect content = GetContentBounds(), view = GetViewBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = AxisOf(content.Size(), axis) - AxisOf(view.Size(), axis);
        if (hidden <= 0) continue;
        // With content 500 wide starting at -100 and a view 200 wide starting at 0, 300 is hidden
        // and the position is 100 / 300, about 0.33. Past an edge the result leaves the range 0 to
        // 1.
        AxisOf(result, axis) = (AxisOf(view.Min(), axis) - AxisOf(content.Min(), axis)) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* content = _content.Get();
    if (!content || !std::isfinite(value)) return;
    const Rect bounds = GetContentBounds(), view = GetViewBounds();
    const float hidden = AxisOf(bounds.Size(), axis) - AxisOf(view.Size(), axis);
    // The inverse of GetNormalizedPosition: with 300 hidden and the view starting at 0, a value of
    // 0.5 puts the content's lower edge at -150. The value is not clamped, so one outside 0 to 1
    // places the content past an edge.
    const float wantedMin = AxisOf(view.Min(), axis) - value * std::max(0.0f, hidden);
    Vector2 position = content->GetAnchoredPosition();
    AxisOf(position, axis) += wantedMin - AxisOf(bounds.Min(), axis);
    SetContentPosition(position);
    // Leftover inertia would otherwise carry the content away from the requested position on the
    // next update.
    _velocity = {};
}

// `delta` is a move not made yet, so callers can test a position before applying it; a zero delta
// tests where the content is now.
Vector2 ScrollRect::OffsetIntoBounds(Vector2 delta) const {
    Vector2 offset;
    const RectTransform* content = _content.Get();
    if (!content || _movementType == EdgeMode::Free) return offset;
    const Rect bounds = GetContentBounds(), view = GetViewBounds();
    const bool enabled[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        float min = AxisOf(bounds.Min(), axis) + AxisOf(delta, axis);
        float max = AxisOf(bounds.Max(), axis) + AxisOf(delta, axis);
        const float viewMin = AxisOf(view.Min(), axis), viewMax = AxisOf(view.Max(), axis);
        // Content smaller than the view is held as if it filled it, around its pivot.
        const float extra = (viewMax - viewMin) - (max - min);
        // For content spanning 50 to 150 in a view from 0 to 300 with pivot 1, extra is 200 and
        // the range becomes -150 to 150. The offset is then 150, which lines the content's top up
        // with the view's.
        if (extra > 0) {
            const float pivot = AxisOf(content->GetPivot(), axis);
            min -= extra * pivot;
            max += extra * (1 - pivot);
        }
        if (min > viewMin)
            AxisOf(offset, axis) = viewMin - min;
        else if (max < viewMax)
            AxisOf(offset, axis) = viewMax - max;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
    const Vector2 current = content->GetAnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    // Returning here keeps the value event from being raised when nothing moved, including when
    // the only change was along a locked axis.
    if (position == current) return;
    content->SetAnchoredPosition(position);
    _onValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollRect::OnPotentialDrag(const PointerEvent&) { _velocity = {}; }

// On an exact diagonal, such as (5, 5), a horizontal view takes the drag and a vertical one does
// not.
bool ScrollRect::TakesDrag(Vector2 motion) const {
    if (_horizontal && _vertical) return true;
    if (_horizontal) return std::abs(motion.x) >= std::abs(motion.y);
    if (_vertical) return std::abs(motion.y) > std::abs(motion.x);
    return false;
}

void ScrollRect::OnDragBegin(const PointerEvent& event) {
    RectTransform* content = _content.Get();
    if (!content || !IsActiveAndEnabled()) return;
    _dragging = true;
    // From the press, so that the content stays under the finger across the drag threshold.
    _pointerStart = GetViewport().ScreenToLocalPoint(event.pressPosition);
    _contentStart = content->GetAnchoredPosition();
    // Starts the velocity sampling at this position, so the first sample covers only movement made
    // by this drag.
    _previousPosition = _contentStart;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    RectTransform* content = _content.Get();
    if (!_dragging || !content) return;
    const Vector2 pointer = GetViewport().ScreenToLocalPoint(event.position);
    // Computed from the fixed starting points rather than step by step, so the damping applied
    // past an edge does not build up from event to event.
    Vector2 position = _contentStart + (pointer - _pointerStart);
    const Vector2 offset = OffsetIntoBounds(position - content->GetAnchoredPosition());
    // This brings the content exactly to the edge. In Elastic mode part of the overshoot is then
    // given back: 100 past the edge of a 200 view gives an offset of -100 and leaves the content
    // about 43 past it.
    position += offset;
    if (_movementType == EdgeMode::Elastic) {
        const Rect view = GetViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (AxisOf(offset, axis) != 0)
                AxisOf(position, axis) -= RubberBand(AxisOf(offset, axis), AxisOf(view.Size(), axis));
    }
    SetContentPosition(position);
}

void ScrollRect::OnDragEnd(const PointerEvent&) { _dragging = false; }

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollRect::OnLateUpdate() {
    RectTransform* content = _content.Get();
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = Time::UnscaledDeltaTime();
    if (!content || dt <= 0) return;
    Vector2 position = content->GetAnchoredPosition();
    const Vector2 offset = OffsetIntoBounds({});
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            float& v = AxisOf(_velocity, axis);
            float& p = AxisOf(position, axis);
            if (_movementType == EdgeMode::Elastic && AxisOf(offset, axis) != 0) {
                // The target is the edge itself. The velocity is passed by reference, so the speed
                // of a flick carries into the spring and is used up there.
                p = Spring(p, p + AxisOf(offset, axis), v, _elasticity, dt);
            } else if (_inertia) {
                // Raising to the power dt makes the slowdown independent of frame rate: at 0.135,
                // a speed of 1000 falls to about 367 after half a second. Speeds below 1 are cut
                // to 0, since decay alone would keep requesting frames for a long time.
                v *= std::pow(_deceleration, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (_movementType == EdgeMode::Clamped)
            position += OffsetIntoBounds(position - content->GetAnchoredPosition());
        SetContentPosition(position);
    }
    if (_dragging && _inertia) {
        const Vector2 now = content->GetAnchoredPosition();
        // Blends towards the newest speed, by 20% in a frame of 0.02 s and fully from 0.1 s up.
        // Holding the pointer still before release therefore lets the speed fade.
        _velocity = Vector2::Lerp(_velocity, (now - _previousPosition) / dt, std::min(1.0f, dt * 10));
    }
    _previousPosition = content->GetAnchoredPosition();
    // Coasting, springing back and following a drag go on over the next frames.
    if (_dragging || OffsetIntoBounds({}) != Vector2{} || _velocity != Vector2{})
        Runtime::Current().Demand().Request();
}

} // namespace Engine
