#pragma once
#include <functional>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Gui::Helpers {

// The button of an item's own object, found or added, whose only click handler becomes `onClick`.
Engine::Button& BindItemButton(Engine::SceneObject& object, std::function<void()> onClick);

} // namespace Gui::Helpers
