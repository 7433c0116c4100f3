/*
 * Shows a heart whose click only raises onClick. The state and the tint stay as they are until a
 * setter or Toggle is called, so the owner decides what a click means.
 */
#include "app/lists/Favorites/FavoriteButton.h"

#include "app/gui/Helpers/ItemButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Favorites {

void FavoriteButton::OnCreate() {
    _button = &Gui::Helpers::BindItemButton(GetSceneObject(), [this] { onClick.Invoke(); });
}

void FavoriteButton::SetToggleOn(bool) {
    _isOn = true;
    if (image) image->SetColor(enableColor);
}

void FavoriteButton::SetToggleOff(bool) {
    _isOn = false;
    if (image) image->SetColor(disableColor);
}

void FavoriteButton::SetToggleState(bool state, bool animate) {
    if (state)
        SetToggleOn(animate);
    else
        SetToggleOff(animate);
}

} // namespace Favorites
