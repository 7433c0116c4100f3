/*
 * Makes an object clickable by reusing its button or adding one, then setting the handler, so
 * binding a reused item again does not stack up handlers.
 */
#include "app/gui/Helpers/ItemButton.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Gui::Helpers {

Engine::Button& BindItemButton(Engine::SceneObject& object, std::function<void()> onClick) {
    Engine::Button* button = object.GetComponent<Engine::Button>();
    if (!button) button = &object.AddComponent<Engine::Button>();
    Extensions::ButtonExtensions::SetOnClickListener(*button, std::move(onClick));
    return *button;
}

} // namespace Gui::Helpers
