#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/api/Managers/WineManager.h"
#include "app/gui/Screen/Base/Screen.h"

#include <memory>
#include <string>
#include <vector>

namespace Gui::Components::List::Custom {
class WineGuiList;
}

namespace Gui::Screen::ArScene {

// The wines whose labels look like the one the cloud recognised; picking one shows its label panel.
class SimilarTargetsScreen : public Base::Screen {
public:
    using EanList = std::shared_ptr<const std::vector<std::string>>;

    Engine::WeakRef<Components::List::Custom::WineGuiList> wineList;

    // Looks each EAN up; the same list given again is not looked up twice.
    void Setup(EanList obj);
    EanList GetObject() const { return _eans; }
    void OnClickItem(std::shared_ptr<API::Interfaces::IWineObject> obj);
    void OnCloseButtonClick();
    void OnWineReceived(std::shared_ptr<const Managers::WineManager::WineList> wines);
    void RefreshGui() override;
    void Clear();

protected:
    void OnCreate() override;

private:
    EanList _eans = std::make_shared<const std::vector<std::string>>();
};

} // namespace Gui::Screen::ArScene
