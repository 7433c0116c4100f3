/*
 * Fills a text item and reports its string when clicked.
 */
#include "app/gui/Builders/Components/StringListItemBuilder.h"

#include "app/gui/Helpers/ItemButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Gui::Builders::Components {

void StringListItemBuilder::OnCreate() {
    // The handler reads the value at click time, so an item reused through Setup reports its new
    // text without being bound again.
    _button = &Gui::Helpers::BindItemButton(Component::GetSceneObject(),
                                            [this] { _onClickEvent.Invoke(_currentValue); });
}

void StringListItemBuilder::Setup(std::string value) {
    _currentValue = std::move(value);
    RefreshGui();
}

void StringListItemBuilder::RefreshGui() {
    if (textRef) textRef->SetText(_currentValue);
}

} // namespace Gui::Builders::Components
