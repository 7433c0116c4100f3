#pragma once
#include "app/scenes/Theme.h"

namespace Engine {
class Button;
class RectTransform;
class ScrollRect;
class SceneObject;
class Slider;
class Text;
} // namespace Engine

namespace Gui::Screen::Base {
class Screen;
}

namespace AppScenes {

// The parts the sheets are made of: a page that scrolls as one, cards stacked in it whose height follows
// their texts, headings, paragraphs, round icon buttons and gauges, all in the app's look.
class SheetBlocks {
public:
    // A vertical page filling `parent`; children of the returned content stack from the top.
    static Engine::ScrollRect& Page(Engine::SceneObject& parent, const char* name);
    // Makes `viewport` a window onto a new child "Content" that scrolls across (or down): the viewport takes
    // the drags and clips the content. The scroll view itself is the caller's.
    static Engine::RectTransform& Scroller(Engine::SceneObject& viewport, bool horizontal);
    // A sheet's frame in its page `container`: a top bar with a back button (which hides `screen`) and the
    // title, over a page that scrolls. The bar is returned through `bar` for buttons of its own.
    static Engine::ScrollRect& Frame(Engine::SceneObject& container, Gui::Screen::Base::Screen& screen,
                                     const char* title, Engine::SceneObject** bar = nullptr);
    // A white card in a stack, as tall as its children.
    static Engine::SceneObject& Card(Engine::SceneObject& stack, const char* name);
    // An object of a stack with a fixed height.
    static Engine::SceneObject& Fixed(Engine::SceneObject& stack, const char* name, float height);
    // A block of a stack with no look of its own, as tall as its children.
    static Engine::SceneObject& Group(Engine::SceneObject& stack, const char* name, float spacing);
    static Engine::Text& Heading(Engine::SceneObject& stack, const char* text);
    // Wrapped text as tall as its lines.
    static Engine::Text& Paragraph(Engine::SceneObject& stack, const char* name,
                                   const Theme::TextStyle& style);
    // A round button with an icon of the icon font, `side` across.
    static Engine::Button& IconButton(Engine::SceneObject& object, const char* ligature, Engine::Color fill,
                                      Engine::Color glyph);
    // A gauge from 0 to 1: a gold bar over a track, set through the slider.
    static Engine::Slider& Gauge(Engine::SceneObject& stack, const char* name);
};

} // namespace AppScenes
