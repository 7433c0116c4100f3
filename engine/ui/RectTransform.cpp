/*
 * Keeps a UI rectangle's anchors, pivot and size in step with the inherited local position. A
 * setter that affects the size or the reference point goes through RectChanged, which repositions
 * the object, invalidates its layout and repeats this for the children; a plain move needs only
 * ApplyPosition. The size itself is not stored but worked out from the parents on each query. A
 * local position written from outside comes back through OnTransformChanged, which derives the
 * anchored position from it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutUpdater.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Engine {

static bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
static float At(Vector2 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
static void SetAt(Vector2& v, Axis axis, float value) { (axis == Axis::Horizontal ? v.x : v.y) = value; }

SceneObject& RectTransform::CreateObject(std::string name, SceneObject* parent) {
    SceneObject& object = SceneObject::Create(std::move(name), parent, std::make_unique<RectTransform>());
    // Puts the new object at its place in the parent at once, without waiting for a later refresh.
    static_cast<RectTransform&>(object.GetTransform()).ApplyPosition();
    return object;
}

RectTransform* RectTransform::Of(const SceneObject& object) {
    Transform& transform = object.GetTransform();
    // The exact type first: this runs for every parent on every rectangle query.
    if (typeid(transform) == typeid(RectTransform)) return static_cast<RectTransform*>(&transform);
    // Types derived from RectTransform end up here, as does a plain transform, which gives null.
    return dynamic_cast<RectTransform*>(&transform);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Returning on an equal value spares the walk through the whole subtree that RectChanged
    // makes.
    if (!Finite(v) || v == _anchorMin) return;
    _anchorMin = v;
    RectChanged();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (!Finite(v) || v == _anchorMax) return;
    _anchorMax = v;
    RectChanged();
}

// Sets both anchors before updating, so nothing below is placed from a half-changed pair. There is
// no check for equal values here.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (!Finite(min) || !Finite(max)) return;
    _anchorMin = min;
    _anchorMax = max;
    RectChanged();
}

// The anchored position stays, so the rectangle shifts around it: with equal anchors and width
// 100, going from pivot x 0.5 to 0 moves the left edge right by 50.
void RectTransform::SetPivot(Vector2 v) {
    if (!Finite(v) || v == _pivot) return;
    _pivot = v;
    RectChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (!Finite(v) || v == _anchoredPosition) return;
    _anchoredPosition = v;
    // The size is unchanged and children are placed relative to this object, so neither they nor
    // the layout need updating.
    ApplyPosition();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (!Finite(v) || v == _sizeDelta) return;
    _sizeDelta = v;
    RectChanged();
}

void RectTransform::SetSizeAlong(Axis axis, float size) {
    if (!std::isfinite(size)) return;
    Vector2 delta = _sizeDelta;
    // Solves GetRectIn for the size delta. In a parent 400 wide with anchors at 0.25 and 0.75, a
    // size of 150 needs 150 - 200 = -50.
    SetAt(delta, axis, size - At(ParentSize(), axis) * (At(_anchorMax, axis) - At(_anchorMin, axis)));
    SetSizeDelta(delta);
}

// Changes one axis and leaves the other alone. The fields are written directly so that RectChanged
// runs once, on the finished state.
void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    if (!std::isfinite(inset) || !std::isfinite(size)) return;
    const Axis axis = edge == RectEdge::Left || edge == RectEdge::Right ? Axis::Horizontal : Axis::Vertical;
    const bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    SetAt(_anchorMin, axis, anchor);
    SetAt(_anchorMax, axis, anchor);
    SetAt(_sizeDelta, axis, size);
    const float pivot = At(_pivot, axis);
    // Measures to the pivot, not to the edge. With inset 10, size 100 and pivot 0.5, the left edge
    // gives 10 + 50 = 60 and the right edge -10 - 50 = -60.
    SetAt(_anchoredPosition, axis, fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot);
    RectChanged();
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

Rect RectTransform::GetRect() const { return GetRectIn(ParentSize()); }

// In a parent of 400 by 300, anchors at the corners and a size delta of (-20, -20) give 380 by
// 280; with a centred pivot the lower-left corner is (-190, -140). Without a parent rectangle the
// size is the size delta alone.
Rect RectTransform::GetRectIn(Vector2 parentSize) const {
    const Vector2 size = Vector2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

RectTransform* RectTransform::GetParentRect() const {
    SceneObject* parent = GetSceneObject().GetParent();
    return parent ? Of(*parent) : nullptr;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::GetWorldRect() const {
    const auto corners = GetWorldCorners();
    float minX = corners[0].x, minY = corners[0].y, maxX = minX, maxY = minY;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    const Rect local = GetRect();
    // A negative size stays visible as such, so that hit tests reject it.
    return {minX, minY, local.width < 0 ? -1.0f : maxX - minX, local.height < 0 ? -1.0f : maxY - minY};
}

Vector2 RectTransform::WorldToLocalPoint(Vector2 world) const {
    // Takes the object's own depth, so that for an unrotated rectangle the point lies in its
    // plane.
    const Vector3 p = InverseTransformPoint({world.x, world.y, GetPosition().z});
    return {p.x, p.y};
}

Vector2 RectTransform::LocalToWorldPoint(Vector2 local) const {
    const Vector3 p = TransformPoint({local.x, local.y, 0});
    return {p.x, p.y};
}

// Tests in local space, so the object's scale and rotation count as well.
bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    if (!Finite(screen)) return false;
    return GetRect().Contains(WorldToLocalPoint(screen));
}

void RectTransform::Refresh() { RectChanged(); }

void RectTransform::AddLayoutParts(LayoutSizeSource* source, LayoutController* controller) {
    if (source && std::find(_layoutSources.begin(), _layoutSources.end(), source) == _layoutSources.end())
        _layoutSources.push_back(source);
    if (controller && std::find(_layoutControllers.begin(), _layoutControllers.end(), controller) ==
                          _layoutControllers.end()) {
        _layoutControllers.push_back(controller);
        // Stable, so controllers within each of the two groups keep the order in which they were
        // added.
        std::stable_partition(_layoutControllers.begin(), _layoutControllers.end(),
                              [](const LayoutController* c) { return c->ControlsSelf(); });
    }
}

void RectTransform::RemoveLayoutParts(LayoutSizeSource* source, LayoutController* controller) {
    if (source) std::erase(_layoutSources, source);
    if (controller) std::erase(_layoutControllers, controller);
}

void RectTransform::OnParentChanged() {
    // Both the layout left and the layout joined change.
    if (RectTransform* previous = _lastParent.Get()) LayoutUpdater::Invalidate(*previous);
    // Updated only after the old parent was invalidated. Refresh then keeps the anchored position
    // and recomputes the local one for the new parent.
    _lastParent = GetParentRect();
    Refresh();
}

void RectTransform::OnEnable() {
    // Gives the first later parent change a previous parent to invalidate.
    _lastParent = GetParentRect();
    LayoutUpdater::Invalidate(*this);
}

void RectTransform::OnDisable() { LayoutUpdater::Invalidate(*this); }

void RectTransform::OnTransformChanged() {
    // Skips the position that ApplyPosition is just writing; deriving the anchored position back
    // from it could change it by rounding.
    if (_applying) return;
    const Vector3 p = GetLocalPosition();
    // The inverse of ApplyPosition: with the reference point at x = -100, a local x of -70 becomes
    // an anchored x of 30.
    const Vector2 derived = Vector2{p.x, p.y} - AnchorReference();
    if (Finite(derived)) _anchoredPosition = derived;
}

// Recurses through GetRect up to the topmost rectangle, so the cost of a query grows with depth.
Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = GetParentRect();
    return parent ? parent->GetRect().Size() : Vector2{};
}

// The point between the anchors at the pivot's fraction, in the parent's local space. For a
// centred parent 400 wide, anchors 0.25 to 0.75 and pivot 0 give -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = GetParentRect();
    if (!parent) return {};
    const Rect r = parent->GetRect();
    const Vector2 anchor{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                         _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return r.Min() + Vector2::Scale(r.Size(), anchor);
}

void RectTransform::ApplyPosition() {
    const Vector2 p = AnchorReference() + _anchoredPosition;
    const Vector3 current = GetLocalPosition();
    // An unchanged position is not written, which avoids needless change notifications. The depth
    // is always kept.
    if (current.x == p.x && current.y == p.y) return;
    _applying = true;
    SetLocalPosition({p.x, p.y, current.z});
    _applying = false;
}

// Stops at a child without a RectTransform; rectangles below such a child are not reached.
void RectTransform::RectChanged() {
    ApplyPosition();
    LayoutUpdater::Invalidate(*this);
    SceneObject& object = GetSceneObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (RectTransform* child = Of(object.GetChild(i))) child->RectChanged();
}

} // namespace Engine
