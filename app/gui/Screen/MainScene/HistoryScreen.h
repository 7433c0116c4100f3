#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/gui/Screen/Base/AnimatedScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace Gui::Components::List::Custom {
class WineGuiList;
}

namespace Gui::Screen::MainScene {

// The wines the camera recognised ("History"), looked up again in the catalogue each time the screen is
// shown or the history changes while it is. It opens over the tabs like the other sheets.
class HistoryScreen : public Base::AnimatedScreen {
public:
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;

    Engine::WeakRef<Components::List::Custom::WineGuiList> wineGuiList;
    Engine::SceneObject* emptyHistoryContainer = nullptr;

    void OnClickListItem(WinePtr wine);
    void BuildHistoryUi(const std::vector<std::string>& historyEanList);
    void OnDisplay(Interface::IScreen& screen) override;

protected:
    void OnStart() override;

private:
    // Each build fills the list when its last answer is in; a later build overrides an earlier one.
    struct Build {
        std::vector<WinePtr> slots;
        std::size_t pending = 0;
    };
    std::shared_ptr<Build> _latest;
};

} // namespace Gui::Screen::MainScene
