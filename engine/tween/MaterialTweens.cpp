#include "engine/tween/MaterialTweens.h"

#include "engine/render/Material.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

TweenHandle MaterialTweens::Float(Material& material, std::string property, float to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&material, property] { return TweenValue::Of(material.GetFloat(property)); },
        [&material, property](const TweenValue& v) { material.SetFloat(property, v.v[0]); }, &material);
}

TweenHandle MaterialTweens::Colour(Material& material, std::string property, Color to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&material, property] { return TweenValue::Of(material.GetColor(property)); },
        [&material, property](const TweenValue& v) { material.SetColor(property, v.As<Color>()); }, &material);
}

} // namespace Engine
