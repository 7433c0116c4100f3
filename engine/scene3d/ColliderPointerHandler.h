#pragma once

namespace Engine {

// A component on an object with a collider, told when the pointer presses on that collider (and the
// pointer is over no UI), and when that press ends.
class ColliderPointerHandler {
public:
    virtual ~ColliderPointerHandler() = default;
    virtual void OnColliderPress() = 0;
    // `overSameObject`: released over the collider that was pressed (a tap).
    virtual void OnColliderRelease(bool overSameObject) = 0;
};

} // namespace Engine
