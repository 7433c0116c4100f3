#pragma once
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Color.h"

#include <string>

namespace Engine {

class Material;

// Tweens of a material's named properties on the current runtime, bound to the material.
class MaterialTweens {
public:
    static TweenHandle Float(Material& material, std::string property, float to, float duration);
    static TweenHandle Colour(Material& material, std::string property, Color to, float duration);
};

} // namespace Engine
