/*
 * Pairs getters and setters of UI components and passes them to TweenSystem::Property, which binds
 * each tween to the component it writes. The getter supplies the start when the tween begins, and
 * the setter receives each blended value. Two cases do more than copy: a single-axis position
 * reads the other axis again at every write, and typed text uses its getter to swap the label's
 * text.
 */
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
    return TweenSystem::Current().Property(
        rect, to, duration, [](RectTransform& r) { return r.GetAnchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

TweenHandle UiTweens::AnchoredX(RectTransform& rect, float to, float duration) {
    return TweenSystem::Current().Property(
        rect, to, duration, [](RectTransform& r) { return r.GetAnchoredPosition().x; },
        [](RectTransform& r, float x) {
            // Takes the current y at each write, so AnchoredX and AnchoredY can run on one
            // rectangle together.
            r.SetAnchoredPosition({x, r.GetAnchoredPosition().y});
        });
}

TweenHandle UiTweens::AnchoredY(RectTransform& rect, float to, float duration) {
    return TweenSystem::Current().Property(
        rect, to, duration, [](RectTransform& r) { return r.GetAnchoredPosition().y; },
        [](RectTransform& r, float y) {
            r.SetAnchoredPosition({r.GetAnchoredPosition().x, y});
        });
}

TweenHandle UiTweens::Size(RectTransform& rect, Vector2 to, float duration) {
    return TweenSystem::Current().Property(
        rect, to, duration, [](RectTransform& r) { return r.GetSizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}

TweenHandle UiTweens::Alpha(Graphic& graphic, float to, float duration) {
    return TweenSystem::Current().Property(
        graphic, to, duration, [](Graphic& g) { return g.GetAlpha(); },
        [](Graphic& g, float a) { g.SetAlpha(a); });
}

// All four channels are blended, so `to` needs the wanted alpha as well.
TweenHandle UiTweens::Tint(Graphic& graphic, Color to, float duration) {
    return TweenSystem::Current().Property(
        graphic, to, duration, [](Graphic& g) { return g.GetColor(); },
        [](Graphic& g, Color c) { g.SetColor(c); });
}

TweenHandle UiTweens::Alpha(CanvasGroup& group, float to, float duration) {
    return TweenSystem::Current().Property(
        group, to, duration, [](CanvasGroup& g) { return g.GetAlpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

TweenHandle UiTweens::FillAmount(Image& image, float to, float duration) {
    return TweenSystem::Current().Property(
        image, to, duration, [](Image& i) { return i.GetFillAmount(); },
        [](Image& i, float f) { i.SetFillAmount(f); });
}

TweenHandle UiTweens::Value(Slider& slider, float to, float duration) {
    return TweenSystem::Current().Property(
        slider, to, duration, [](Slider& s) { return s.GetValue(); },
        [](Slider& s, float v) { s.SetValue(v); });
}

TweenHandle UiTweens::TypeText(Text& label, std::string text, float duration) {
    // Counted before the lambda below moves `text` away, and in visible characters, the unit in
    // which the label's limit is set.
    const float count = float(RichText::VisibleCharacterCount(text));
    return TweenSystem::Current().Property(
        label, count, duration,
        // Read once, when the tween begins: that is when the new text takes the label's place.
        [text = std::move(text)](Text& l) {
            // A Restart does not come back here: it writes the stored 0, hiding the characters
            // again without setting the text.
            l.SetText(text);
            l.SetMaxVisibleCharacters(0);
            return 0.0f;
        },
        [count](Text& l, float shown) {
            // 2.5 rounds to 3, and 9.5 of 10 already rounds to 10, which passes -1 instead of a
            // count. Empty text has a count of 0 and passes -1 from its first write.
            shown = std::round(shown);
            l.SetMaxVisibleCharacters(shown >= count ? -1 : int(shown));
        });
}

} // namespace Engine
