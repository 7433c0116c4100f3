#pragma once
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {

class LayoutController;
class LayoutSizeSource;
class SceneObject;

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

// The layout rectangle of a UI object. Its anchors are fractions of the parent rectangle; the pivot is
// a fraction of its own rectangle; the anchored position places the pivot relative to the anchors'
// reference point; sizeDelta is the size added to the distance between the anchors. The inherited local
// position is kept equal to the pivot's place in the parent's local space, so world points and corners
// come from the ordinary transform chain. Non-finite values are ignored.
class RectTransform : public Transform {
public:
    // Makes a UI object (with a RectTransform) under `parent`, or at the root of the active scene.
    static SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // The RectTransform of an object, or null when it has a plain transform.
    static RectTransform* Of(const SceneObject& object);

    Vector2 GetAnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 GetAnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 GetPivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    Vector2 GetAnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 GetSizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    // Makes the rectangle `size` long along `axis` without moving the anchors.
    void SetSizeAlong(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` from it, `size` long across it.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    // Anchors at the parent's corners with no size delta: the rectangle fills its parent.
    void Stretch();

    // The rectangle in its own local space (the pivot is the origin).
    Rect GetRect() const;
    // The same within a parent of that size: for the children of one parent, which would each ask it.
    Rect GetRectIn(Vector2 parentSize) const;
    Vector2 GetSize() const { return GetRect().Size(); }
    RectTransform* GetParentRect() const;

    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The world rectangle spanned by the corners (UI objects are not rotated in practice).
    Rect GetWorldRect() const;
    Vector2 WorldToLocalPoint(Vector2 world) const;
    Vector2 LocalToWorldPoint(Vector2 local) const;
    // Screen space is the world space of the UI: pixels, origin at the lower-left corner, y upwards.
    Vector2 ScreenToLocalPoint(Vector2 screen) const { return WorldToLocalPoint(screen); }
    bool ContainsScreenPoint(Vector2 screen) const;

    // Recomputes the local position from the anchors and the parent's rectangle, here and below.
    void Refresh();

    // The enabled layout parts of this object. Layout components add themselves when enabled and
    // remove themselves when disabled (see LayoutUpdater::Join); controllers of their own rectangle
    // come first.
    const std::vector<LayoutSizeSource*>& GetLayoutSources() const { return _layoutSources; }
    const std::vector<LayoutController*>& GetLayoutControllers() const { return _layoutControllers; }
    void AddLayoutParts(LayoutSizeSource* source, LayoutController* controller);
    void RemoveLayoutParts(LayoutSizeSource* source, LayoutController* controller);

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;
    void OnBeforeCreate() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    void ApplyPosition();
    void RectChanged();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    bool _applying = false;
    WeakRef<RectTransform> _lastParent;
    std::vector<LayoutSizeSource*> _layoutSources;
    std::vector<LayoutController*> _layoutControllers;
};

} // namespace Engine
