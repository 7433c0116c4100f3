#pragma once
#include "engine/core/Vector2.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Color.h"

#include <string>

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Text;

// Tweens of UI rectangles, graphics and controls on the current runtime, each bound to its component.
class UiTweens {
public:
    static TweenHandle AnchoredPosition(RectTransform& rect, Vector2 to, float duration);
    // One axis; the other is left to whatever else moves it.
    static TweenHandle AnchoredX(RectTransform& rect, float to, float duration);
    static TweenHandle AnchoredY(RectTransform& rect, float to, float duration);
    // The size delta: the rectangle's size when its anchors meet.
    static TweenHandle Size(RectTransform& rect, Vector2 to, float duration);

    // Images, raw images and texts alike.
    static TweenHandle Alpha(Graphic& graphic, float to, float duration);
    static TweenHandle Tint(Graphic& graphic, Color to, float duration);
    static TweenHandle Alpha(CanvasGroup& group, float to, float duration);
    static TweenHandle FillAmount(Image& image, float to, float duration);
    // Listeners of the slider hear every step.
    static TweenHandle Value(Slider& slider, float to, float duration);

    // Types `text` into the label: when the tween begins the whole text (mark-up included) is put in
    // place with nothing shown, then its visible characters appear one by one until all are shown.
    static TweenHandle TypeText(Text& label, std::string text, float duration);
};

} // namespace Engine
