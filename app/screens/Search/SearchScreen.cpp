/*
 * Switches the search tab between its idle page, the search module and the filter panel, and feeds
 * the module with queries. A query comes either from the filters, through ApplyFilters, or
 * ready-made from another page, through OpenSearch. Clicked results are handed to the wine
 * manager, which shows the wine. Display and hide both reset the module, so a visit does not take
 * over the search of the one before.
 */
#include "app/screens/Search/SearchScreen.h"

#include "app/api/Managers/WineManager.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "app/screens/Search/CustomSearchModule.h"
#include "app/screens/Search/Filters/SearchFilterManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/RectTransform.h"

namespace Gui::Screen::MainScene {

namespace {

using Modules::SearchModule::Scripts::Custom::CustomSearchModule;

// Goes through the root objects in scene order and returns the first tab item with this key, or
// null when none has it.
Components::TabBar::TabBarItem* FindTab(const Engine::Scene& scene, const std::string& key) {
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i)
        for (auto* item : scene.GetRoot(i).GetComponentsInChildren<Components::TabBar::TabBarItem>(true))
            if (item->relatedScreenKey == key) return item;
    return nullptr;
}

} // namespace

void SearchScreen::OnStart() {
    if (CustomSearchModule* module = searchModule.Get())
        module->onResultItemClick =
            Engine::Guarded(*this, [this](std::shared_ptr<API::Interfaces::IWineObject> wine) {
                OnResultItemClick(std::move(wine));
            });
    if (Components::Search::SearchFilterManager* filters = searchFilterManager.Get())
        filters->onApplyFilters.Add(*this, [this](bool search) { ApplyFilters(search); });
    if (!searchTabBarItem) searchTabBarItem = FindTab(GetSceneObject().GetScene(), key);
    RefreshGui();
}

void SearchScreen::OnDisplay(Interface::IScreen& screen) {
    AnimatedScreen::OnDisplay(screen);
    HideSearchModule();
    HideFilters();
    if (Components::Search::SearchFilterManager* filters = searchFilterManager.Get())
        filters->ResetFilters(false);
}

void SearchScreen::OnHide(Interface::IScreen& screen) {
    AnimatedScreen::OnHide(screen);
    if (CustomSearchModule* module = searchModule.Get()) module->ResetModule();
}

void SearchScreen::OpenSearch(const std::string& customQuery) {
    // The tab is clicked before the module is opened: if the click shows this screen, OnDisplay
    // closes and resets the module, which would undo an opening done earlier.
    if (Components::TabBar::TabBarItem* tab = searchTabBarItem.Get()) tab->OnClickItem();
    if (Components::Search::SearchFilterManager* filters = searchFilterManager.Get())
        filters->ResetFilters(false);
    DisplaySearchModule();
    CustomSearchModule* module = searchModule.Get();
    if (!module) return;
    // The reset precedes the new query; done after it, the reset would hit the request just made.
    module->ResetModule();
    // The results of a category are to be looked at: the keyboard would only cover them.
    if (Engine::InputField* field = searchInputField.Get()) field->Unfocus();
    module->SearchWithQuery(customQuery);
}

void SearchScreen::DisplaySearchModule() {
    if (Engine::SceneObject* entry = searchEntryContainer.Get()) entry->SetActive(false);
    if (CustomSearchModule* module = searchModule.Get()) module->GetSceneObject().SetActive(true);
    if (Engine::InputField* field = searchInputField.Get()) field->Focus();
}

void SearchScreen::HideSearchModule() {
    if (Engine::InputField* field = searchInputField.Get()) field->Unfocus();
    if (Engine::SceneObject* entry = searchEntryContainer.Get()) entry->SetActive(true);
    if (CustomSearchModule* module = searchModule.Get()) {
        module->GetSceneObject().SetActive(false);
        module->ResetModule();
    }
}

void SearchScreen::DisplayFilters() {
    if (Engine::SceneObject* panel = filtersContainer.Get()) panel->SetActive(true);
}

void SearchScreen::HideFilters() {
    if (Engine::SceneObject* panel = filtersContainer.Get()) panel->SetActive(false);
}

void SearchScreen::ApplyFilters(bool search) {
    CustomSearchModule* module = searchModule.Get();
    Components::Search::SearchFilterManager* filters = searchFilterManager.Get();
    if (!module || !filters) return;
    // The module gets the query in both cases. With search false the call ends here, and the panel
    // and the page stay as they are.
    module->SetSearchQuery(filters->RequestFilter());
    if (!search) return;
    HideFilters();
    // Shows the module without calling DisplaySearchModule, which would also focus the field and
    // bring the keyboard over the results.
    if (Engine::SceneObject* entry = searchEntryContainer.Get()) entry->SetActive(false);
    module->GetSceneObject().SetActive(true);
    module->Search();
}

void SearchScreen::OnResultItemClick(std::shared_ptr<API::Interfaces::IWineObject> wine) {
    if (Managers::WineManager* wines = Managers::WineManager::Instance())
        wines->DisplayWineScreen(std::move(wine), -1);
}

void SearchScreen::RefreshGui() { StartRoutine(RefreshLayout()); }

// Waits for the end of the frame and another 0.1 s, so the rebuild measures contents that have had
// time to settle. The reference is read only after the waits, since the object may be gone by
// then.
Engine::Routine SearchScreen::RefreshLayout() {
    co_await Engine::EndOfFrame{};
    co_await Engine::Seconds{0.1};
    if (Engine::RectTransform* rect = rectTransformToRefresh.Get()) Engine::LayoutUpdater::RebuildNow(*rect);
}

} // namespace Gui::Screen::MainScene
