/*
 * Sets a transform's local scale to one, leaving its parents' scales alone.
 */
#pragma once
#include "engine/core/Transform.h"

namespace Vantor::Core::TransformExtensions {

inline void ResetScale(Engine::Transform& t) { t.SetLocalScale(Engine::Vector3::One()); }

} // namespace Vantor::Core::TransformExtensions
