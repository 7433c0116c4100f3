#pragma once
#include "app/gui/Components/List/Base/GuiList.h"
#include "engine/image/Sprite.h"

#include <memory>

namespace Gui::Components::List::Custom {

// A row of pictures (a wine's pictograms).
class SpriteGuiList : public Base::GuiList<std::shared_ptr<Engine::Sprite>> {};

} // namespace Gui::Components::List::Custom
