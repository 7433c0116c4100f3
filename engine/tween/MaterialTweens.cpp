/*
 * Builds tweens of named material properties by giving the current TweenSystem a getter and a
 * setter for the property, along with the target and duration.
 */
#include "engine/tween/MaterialTweens.h"

#include "engine/render/Material.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

TweenHandle MaterialTweens::Float(Material& material, std::string property, float to, float duration) {
    // Both lambdas hold their own copy of the name, so neither depends on the parameter once this
    // function has returned.
    return TweenSystem::Current().Property(
        material, to, duration, [property](Material& m) { return m.GetFloat(property); },
        [property](Material& m, float v) { m.SetFloat(property, v); });
}

TweenHandle MaterialTweens::Colour(Material& material, std::string property, Color to, float duration) {
    return TweenSystem::Current().Property(
        material, to, duration, [property](Material& m) { return m.GetColor(property); },
        [property](Material& m, Color c) { m.SetColor(property, c); });
}

} // namespace Engine
