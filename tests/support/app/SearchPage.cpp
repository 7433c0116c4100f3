/*
 * Builds the search tab with its surroundings in a scene, then reads back what the tab shows.
 * Build has to run first: it sets the pointers that the other methods follow without a check. The
 * readers go through the live components, the module for results and history and the filter
 * manager for chips, so they report the state at the moment of the call.
 */
#include "tests/support/app/SearchPage.h"

#include "app/api/Managers/ApiManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Screens/InternetConnectionCheckScreen.h"
#include "app/gui/Animations/AnimationManager.h"
#include "app/gui/Components/List/ContainSearchList.h"
#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/scenes/PageScreens.h"
#include "app/screens/Search/CustomSearchModule.h"
#include "app/screens/Search/Filters/SearchFilterManager.h"
#include "app/screens/Search/Filters/ToggleChip.h"
#include "app/screens/Search/SearchScreen.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/engine/ScreenObjects.h"

#include <gtest/gtest.h>

namespace Testing {

void SearchPage::Build(Engine::Scene& scene) {
    wineScreen = &MakeScreen<WineScreenProbe>(scene, "Wine");
    // Both connectivity screens get a retry button of their own, and their keys are the ones
    // handed to the connection manager below.
    for (const char* key : {"NoConnection", "NoConnectionPopup"}) {
        auto& check = MakeScreen<Gui::Screen::InternetConnectionCheckScreen>(scene, key);
        Engine::SceneObject& button = Engine::RectTransform::CreateObject("Retry", &check.GetSceneObject());
        button.AddComponent<Engine::Image>();
        check.retryButton = &button.AddComponent<Engine::Button>();
    }
    // Other pages of the table are left out; the lookup after the loop relies on "Search" being
    // among them.
    for (const auto& page : AppScenes::PageScreens::Pages())
        if (std::string(page.key) == "Search") AppScenes::PageScreens::Build(scene, page);
    screen = scene.Find("Search")->GetComponent<Gui::Screen::MainScene::SearchScreen>();

    Engine::SceneObject& bar = scene.CreateObject("TabBar", std::make_unique<Engine::RectTransform>());
    auto& tabs = bar.AddComponent<Gui::Components::TabBar::TabBarController>();
    Engine::RectTransform::CreateObject("SearchItem", &bar)
        .AddComponent<Gui::Components::TabBar::TabBarItem>()
        .relatedScreenKey = "Search";
    scene.CreateObject("AnimationManager").AddComponent<Gui::Animations::AnimationManager>();
    scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
    scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
    scene.CreateObject("WineManager").AddComponent<Managers::WineManager>();
    connection = &scene.CreateObject("Connection").AddComponent<Managers::InternetConnectionManager>();
    connection->internetConnectionScreenKey = "NoConnection";
    connection->internetConnectionPopupKey = "NoConnectionPopup";
    connection->tabBarController = &tabs;
}

Modules::SearchModule::Scripts::Custom::CustomSearchModule& SearchPage::Module() const {
    return *screen->searchModule.Get();
}

Gui::Components::Search::SearchFilterManager& SearchPage::Filters() const {
    return *screen->searchFilterManager.Get();
}

Engine::InputField& SearchPage::Field() const { return *screen->searchInputField.Get(); }

// Compares the whole caption and returns the first match, passing over empty references and chips
// without a filter. A miss is recorded as a non-fatal failure, so the test goes on and the caller
// may hold null.
Gui::Components::Search::ToggleChip* SearchPage::Chip(const std::string& title) const {
    for (const auto& chip : Filters().GetToggleChips())
        if (chip && chip->Filter() && chip->Filter()->title == title) return chip.Get();
    ADD_FAILURE() << "no chip \"" << title << "\"";
    return nullptr;
}

std::vector<std::string> SearchPage::ResultNames() const {
    std::vector<std::string> names;
    Engine::SceneObject* block = Module().resultLoopContainer.Get();
    // Looks at the block's own flag, not its parents', so results can be read while the page
    // around it is hidden.
    if (!block || !block->IsActiveSelf()) return names;
    if (auto* list = block->GetComponentInChildren<Gui::Components::List::ContainSearchList>(true))
        for (const auto& wine : list->results) names.push_back(wine->GetDisplayName());
    return names;
}

// Counts the names, so a switched-off result block gives 0 whatever its list still holds.
std::size_t SearchPage::ResultCount() const { return ResultNames().size(); }

bool SearchPage::NoResultShown() const {
    const Engine::SceneObject* block = Module().noResultContainer.Get();
    // Unlike the result block's test, this needs each parent active too: the message does not
    // count as shown on a hidden page.
    return block && block->IsActiveInHierarchy();
}

std::vector<std::string> SearchPage::HistoryShown() const {
    std::vector<std::string> shown;
    auto* list = Module().GetHistoricGuiList();
    // A hidden history reads as empty, even when its list still has items.
    if (!list || !list->GetSceneObject().IsActiveInHierarchy()) return shown;
    for (auto* item :
         list->GetSceneObject().GetComponentsInChildren<Gui::Builders::Interfaces::IBuilder<std::string>>(
             false))
        shown.push_back(item->GetObject());
    return shown;
}

} // namespace Testing
