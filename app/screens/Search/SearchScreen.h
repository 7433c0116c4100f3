#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/gui/Screen/Base/AnimatedScreen.h"

#include <memory>
#include <string>

namespace Engine {
class InputField;
class RectTransform;
} // namespace Engine

namespace Gui::Components::Search {
class SearchFilterManager;
}
namespace Gui::Components::TabBar {
class TabBarItem;
}
namespace Modules::SearchModule::Scripts::Custom {
class CustomSearchModule;
}

namespace Gui::Screen::MainScene {

// The search tab: an idle page with the entry field; the search module opened over it; the filter panel.
// Shown or hidden, it starts afresh: module closed and reset, filters off.
class SearchScreen : public Base::AnimatedScreen {
public:
    Engine::WeakRef<Components::Search::SearchFilterManager> searchFilterManager;
    Engine::WeakRef<Modules::SearchModule::Scripts::Custom::CustomSearchModule> searchModule;
    Engine::WeakRef<Engine::SceneObject> searchEntryContainer;
    Engine::WeakRef<Engine::SceneObject> filtersContainer;
    Engine::WeakRef<Engine::InputField> searchInputField;
    // The tab of this screen; found by its screen key when the scene does not give it.
    Engine::WeakRef<Components::TabBar::TabBarItem> searchTabBarItem;
    Engine::WeakRef<Engine::RectTransform> rectTransformToRefresh;

    // The home page's way in: the search tab opened on the results of a prepared query.
    void OpenSearch(const std::string& customQuery);
    void DisplaySearchModule();
    void HideSearchModule();
    void DisplayFilters();
    void HideFilters();
    void ApplyFilters(bool search);
    void OnResultItemClick(std::shared_ptr<API::Interfaces::IWineObject> wine);
    void RefreshGui() override;

    void OnDisplay(Interface::IScreen& screen) override;
    void OnHide(Interface::IScreen& screen) override;

protected:
    void OnStart() override;

private:
    Engine::Routine RefreshLayout();
};

} // namespace Gui::Screen::MainScene
