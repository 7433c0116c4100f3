#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Rect.h"

namespace Engine {

class RectTransform;

// Scrolls a content rectangle inside a viewport (its own rectangle unless one is set) by dragging,
// with inertia after release and an elastic pull back past the edges. The drag steps are virtual so a
// derived view can hand them to its ancestors instead.
class ScrollRect : public Component, public DragHandler {
public:
    enum class EdgeMode { Free, Elastic, Clamped };

    RectTransform* GetContent() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    RectTransform& GetViewport() const;
    void SetViewport(RectTransform* viewport);
    bool GetHorizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool GetVertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    EdgeMode GetEdgeMode() const { return _movementType; }
    void SetEdgeMode(EdgeMode type) { _movementType = type; }
    float GetElasticity() const { return _elasticity; }
    void SetElasticity(float value);
    bool GetInertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    // Fraction of the speed kept after one second.
    float GetDeceleration() const { return _deceleration; }
    void SetDeceleration(float value);
    Vector2 GetVelocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void Stop() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    // 0 shows the content's left or bottom edge, 1 its right or top edge; 0 along an axis whose
    // content fits in the viewport.
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    // Raised with the normalised position whenever the content moves.
    Event<Vector2>& OnValueChanged() { return _onValueChanged; }

    // The content's and the viewport's rectangles in the viewport's local space.
    Rect GetContentBounds() const;
    Rect GetViewBounds() const;

    void OnPotentialDrag(const PointerEvent& event) override;
    // A view that scrolls along one axis leaves drags mostly along the other to the view around it.
    bool TakesDrag(Vector2 motion) const override;
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;
    // Moves the content so its anchored position is `position`, raising the value event on a change.
    virtual void SetContentPosition(Vector2 position);
    // How far the content must move along each axis to be back within the edges.
    Vector2 OffsetIntoBounds(Vector2 delta) const;

private:
    void SetNormalizedAxis(int axis, float value);

    WeakRef<RectTransform> _content;
    WeakRef<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    EdgeMode _movementType = EdgeMode::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _deceleration = 0.135f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    Event<Vector2> _onValueChanged;
};

} // namespace Engine
