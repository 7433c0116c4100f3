#pragma once
#include "app/gui/Components/List/Base/GuiList.h"

#include <string>

namespace Gui::Components::List::Custom {

// A list of texts (search history, suggestions).
class StringGuiList : public Base::GuiList<std::string> {};

} // namespace Gui::Components::List::Custom
