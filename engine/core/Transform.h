#pragma once
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Engine {

// Position, rotation and scale of a scene object relative to its parent. Every object has one.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 GetLocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 GetPosition() const;
    void SetPosition(Vector3 world);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion world);
    Vector3 GetLossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* GetParent() const;
    // Moves the object under `parent` (or to its scene's root); keeps the world position, rotation and
    // scale when `worldPositionStays`, the local ones otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);

protected:
    // Transforms take no update steps: the engine leaves them out of the frame's lists.
    void OnUpdate() final {}
    void OnLateUpdate() final {}
    // Called after any local value changed; layout rectangles use it to mark themselves dirty.
    virtual void OnTransformChanged() {}
    // Called after the object moved to another parent, before any world value is restored.
    virtual void OnParentChanged() {}

private:
    friend class SceneObject;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
};

} // namespace Engine
