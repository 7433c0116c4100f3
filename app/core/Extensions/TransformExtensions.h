#pragma once
#include "engine/core/Transform.h"

namespace Extensions::TransformExtensions {

// Local position zero, local scale one, no local rotation: an item freshly put under a new parent.
inline void ResetLocalValues(Engine::Transform& t) {
    t.SetLocalPosition(Engine::Vector3::Zero());
    t.SetLocalScale(Engine::Vector3::One());
    t.SetLocalRotation(Engine::Quaternion::Identity());
}

// World position zero, local scale one, no world rotation: content placed on an AR target.
inline void ResetValues(Engine::Transform& t) {
    t.SetPosition(Engine::Vector3::Zero());
    t.SetLocalScale(Engine::Vector3::One());
    t.SetRotation(Engine::Quaternion::Identity());
}

} // namespace Extensions::TransformExtensions
