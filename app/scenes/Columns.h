#pragma once
#include "app/scenes/Theme.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {
class Button;
class ScrollRect;
class SceneObject;
class Text;
} // namespace Engine

namespace AppScenes {

// Pages laid out as one scrolling column of blocks whose heights follow their texts: what the home page, the
// advice list and the account pages are made of. Sizes are reference pixels.
class Columns {
public:
    // Stacks `object`'s children top to bottom, each as wide as the object less the padding and as tall as
    // it asks.
    static void Stack(Engine::SceneObject& object, Engine::LayoutGroup::Padding padding, float spacing);
    // A vertical scroll view filling `parent` below `top`, whose content (the column) stacks its children.
    static Engine::ScrollRect& Column(Engine::SceneObject& parent, float top, float spacing);
    // Makes `view` scroll vertically over a content named `name` that stacks its children and grows with
    // them; gives the content back.
    static Engine::SceneObject& ScrolledStack(Engine::SceneObject& view, const char* name,
                                              Engine::LayoutGroup::Padding padding, float spacing);
    // A child of a column whose height is its own.
    static Engine::SceneObject& Fixed(Engine::SceneObject& column, const char* name, float height);
    // A card inset by the page margins, stacking what is added to it (the object given back); its block in
    // the column is the card's parent.
    static Engine::SceneObject& Card(Engine::SceneObject& column, const char* name,
                                     const Theme::BoxStyle& style, float padding);
    // A text as tall as its lines.
    static Engine::Text& Paragraph(Engine::SceneObject& card, const char* name, const char* text,
                                   const Theme::TextStyle& style);
    // A button `width` wide against the left edge.
    static Engine::Button& CardButton(Engine::SceneObject& card, const char* name, const char* label,
                                      const Theme::BoxStyle& style, Engine::Color ink, float width);
};

} // namespace AppScenes
