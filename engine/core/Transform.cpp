/*
 * Converts between an object's local values and world space by climbing the chain of parents on
 * each call. No world value is stored, so a moved ancestor shows in the next read. The world
 * setters turn their value into the parent's space and hand it to the local setters, which store
 * it and then call OnTransformChanged.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace Engine {

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    OnTransformChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = q;
    OnTransformChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    OnTransformChanged();
}

Transform* Transform::GetParent() const {
    SceneObject* parent = GetSceneObject().GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

// Scale, then rotation, then offset; the result is in the parent's space, so the parent repeats
// the step until there is no parent left.
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent = _localRotation.Rotate(Vector3::Scale(local, _localScale)) + _localPosition;
    const Transform* parent = GetParent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

// An axis scaled to 0 has no inverse; it maps to 0, which keeps infinities and NaN out of the
// result.
static float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

// Undoes TransformPoint in reverse: the outermost ancestor first, then this offset, rotation and
// scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = GetParent();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = _localRotation.Inverse().Rotate(inParent - _localPosition);
    return Vector3::Scale(
        unrotated, {SafeInverse(_localScale.x), SafeInverse(_localScale.y), SafeInverse(_localScale.z)});
}

Vector3 Transform::GetPosition() const {
    const Transform* parent = GetParent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = GetParent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetRotation() * _localRotation : _localRotation;
}

// GetRotation multiplies the parent on the left, so its inverse must go on the left too.
void Transform::SetRotation(Quaternion world) {
    const Transform* parent = GetParent();
    SetLocalRotation(parent ? parent->GetRotation().Inverse() * world : world);
}

Vector3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    return parent ? Vector3::Scale(parent->GetLossyScale(), _localScale) : _localScale;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Read before the move, since afterwards these getters go through the new parent.
    const Vector3 position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Vector3 scale = GetLossyScale();
    GetSceneObject().SetParent(parent ? &parent->GetSceneObject() : nullptr);
    if (!worldPositionStays) return;
    SetPosition(position);
    SetRotation(rotation);
    // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes a local
    // 3.
    const Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3::One();
    SetLocalScale({parentScale.x == 0 ? 0 : scale.x / parentScale.x,
                   parentScale.y == 0 ? 0 : scale.y / parentScale.y,
                   parentScale.z == 0 ? 0 : scale.z / parentScale.z});
}

} // namespace Engine
