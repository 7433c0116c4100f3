#pragma once
#include "app/scenes/Theme.h"
#include "engine/ui/Text.h"

#include <string>

namespace Engine {
class Button;
class Scene;
class InputField;
class SceneObject;
class Toggle;
} // namespace Engine

namespace Gui::Components {
class DownloadableImage;
}

namespace AppScenes {

// The app's controls in its look, laid out in a column: each is placed `top` reference pixels below its
// parent's top edge, centred, `width` wide (0: the parent's width less the page margins).
class Widgets {
public:
    // A root object of the scene filling the window: a canvas drawn at `order`, scaled from the reference
    // resolution.
    static Engine::SceneObject& ScreenCanvas(Engine::Scene& scene, const char* name, int order);
    static Engine::SceneObject& Box(Engine::SceneObject& parent, const char* name, float top, float width,
                                    float height);
    // A text filling `object`'s box. It takes no touch, so the control beneath it gets the press; one that
    // reacts to a touch turns its raycast target back on.
    static Engine::Text& Label(Engine::SceneObject& object, std::string text, const Theme::TextStyle& style);
    static Engine::Text& Label(Engine::SceneObject& parent, const char* name, const char* text,
                               const Theme::TextStyle& style, float top, float height);
    static Engine::Button& Button(Engine::SceneObject& parent, const char* name, const char* label,
                                  const Theme::BoxStyle& style, Engine::Color labelColor, float top,
                                  float width);
    static Engine::Toggle& Toggle(Engine::SceneObject& parent, const char* name, const char* label,
                                  float top);
    static Engine::InputField& Input(Engine::SceneObject& parent, const char* name, const char* placeholder,
                                     int characterLimit, float top, float width, float left);
    // A card: rounded, white, with its soft shadow.
    static void Style(Engine::SceneObject& object, const Theme::BoxStyle& style);
    // A remote picture filling `object`, kept in proportion; it takes no touch.
    static Gui::Components::DownloadableImage& Picture(Engine::SceneObject& object);
    // A child of `parent` by anchors (0..1 from the lower left), pivot, position and size.
    static Engine::SceneObject& Place(Engine::SceneObject& parent, const char* name, Engine::Vector2 anchor,
                                      Engine::Vector2 pivot, Engine::Vector2 position, Engine::Vector2 size);

    static constexpr float ButtonHeight = Theme::Space(16);
    static constexpr float Margin = Theme::Space(6);
};

} // namespace AppScenes
