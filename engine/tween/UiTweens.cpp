#include "engine/tween/UiTweens.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Engine {

TweenHandle UiTweens::AnchoredPosition(RectTransform& rect, Vector2 to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&rect] { return TweenValue::Of(rect.GetAnchoredPosition()); },
        [&rect](const TweenValue& v) { rect.SetAnchoredPosition(v.As<Vector2>()); }, &rect);
}

TweenHandle UiTweens::AnchoredX(RectTransform& rect, float to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&rect] { return TweenValue::Of(rect.GetAnchoredPosition().x); },
        [&rect](const TweenValue& v) { rect.SetAnchoredPosition({v.v[0], rect.GetAnchoredPosition().y}); }, &rect);
}

TweenHandle UiTweens::AnchoredY(RectTransform& rect, float to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&rect] { return TweenValue::Of(rect.GetAnchoredPosition().y); },
        [&rect](const TweenValue& v) { rect.SetAnchoredPosition({rect.GetAnchoredPosition().x, v.v[0]}); }, &rect);
}

TweenHandle UiTweens::Size(RectTransform& rect, Vector2 to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&rect] { return TweenValue::Of(rect.GetSizeDelta()); },
        [&rect](const TweenValue& v) { rect.SetSizeDelta(v.As<Vector2>()); }, &rect);
}

TweenHandle UiTweens::Alpha(Graphic& graphic, float to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&graphic] { return TweenValue::Of(graphic.GetAlpha()); },
        [&graphic](const TweenValue& v) { graphic.SetAlpha(v.v[0]); }, &graphic);
}

TweenHandle UiTweens::Tint(Graphic& graphic, Color to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&graphic] { return TweenValue::Of(graphic.GetColor()); },
        [&graphic](const TweenValue& v) { graphic.SetColor(v.As<Color>()); }, &graphic);
}

TweenHandle UiTweens::Alpha(CanvasGroup& group, float to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&group] { return TweenValue::Of(group.GetAlpha()); },
        [&group](const TweenValue& v) { group.SetAlpha(v.v[0]); }, &group);
}

TweenHandle UiTweens::FillAmount(Image& image, float to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&image] { return TweenValue::Of(image.GetFillAmount()); },
        [&image](const TweenValue& v) { image.SetFillAmount(v.v[0]); }, &image);
}

TweenHandle UiTweens::Value(Slider& slider, float to, float duration) {
    return TweenSystem::Current().Create(
        TweenValue::Of(to), duration, [&slider] { return TweenValue::Of(slider.GetValue()); },
        [&slider](const TweenValue& v) { slider.SetValue(v.v[0]); }, &slider);
}

TweenHandle UiTweens::TypeText(Text& label, std::string text, float duration) {
    const float count = float(RichText::VisibleCharacterCount(text));
    return TweenSystem::Current().Create(
        TweenValue::Of(count), duration,
        // Read once, when the tween begins: that is when the new text takes the label's place.
        [&label, text = std::move(text)] {
            label.SetText(text);
            label.SetMaxVisibleCharacters(0);
            return TweenValue::Of(0.0f);
        },
        [&label, count](const TweenValue& v) {
            const float shown = std::round(v.v[0]);
            label.SetMaxVisibleCharacters(shown >= count ? -1 : int(shown));
        },
        &label);
}

} // namespace Engine
