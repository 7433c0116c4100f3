/*
 * Lays out the home page in answer to three events: loaded categories rebuild the blocks, the quiz
 * switch shows or hides the quiz entry, and a saved quiz result hides that entry and adds the
 * recommendations under the header. A block is created with its title at once, while its wines
 * arrive later through a search callback. A rebuild removes the old blocks, then adds the
 * recommendations, then the categories in the order given, and ends by moving the advice last.
 */
#include "app/screens/Home/HomeScreen.h"

#include "app/api/ApiHelpers.h"
#include "app/api/Managers/WineManager.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/reco/Managers/OrvelleManager.h"
#include "app/screens/Home/HomePageManager.h"
#include "app/screens/Home/UI_HomePageCategory.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <fmt/format.h>

namespace Home {

void HomeScreen::OnCreate() {
    AnimatedScreen::OnCreate();
    HomePageManager::OnHomePageCategoriesLoaded.Add(
        *this, [this](const std::vector<HomePageCategory>& categories) { BuildHomePageUI(categories); });
    HomePageManager::OnOrvelleQuizzEnableChecked.Add(*this, [this](bool enabled) {
        // The entry needs both conditions: with the switch on but the survey already taken, it is
        // hidden.
        if (orvelle) orvelle->SetActive(enabled && !Managers::OrvelleManager::IsOrvelleSurveyTaken());
    });
    Managers::OrvelleManager::OnPersonalizedResultSaved().Add(*this, [this] {
        if (orvelle) orvelle->SetActive(false);
        BuildOrvelleCategory(true);
    });
}

void HomeScreen::DestroyCategories() {
    if (!categoryParent) return;
    for (auto* block : categoryParent->GetComponentsInChildren<UI_HomePageCategory>(true)) {
        Engine::SceneObject& object = block->GetSceneObject();
        // Gone from the page at once: the new blocks are laid out in this very frame.
        object.SetActive(false);
        // Detached as well as hidden, so the old block no longer counts among the parent's
        // children when new ones are added and placed.
        object.SetParent(nullptr);
        Engine::Destroy(object);
    }
}

// Returns the new object even when it carries no UI_HomePageCategory or there is no wine manager,
// so the caller can still place it. The result is null when nothing was instantiated, which
// callers have to check.
Engine::SceneObject* HomeScreen::AddCategory(const Engine::Template& blockTemplate,
                                             const HomePageCategory& category) {
    Engine::SceneObject* object = Engine::Instantiate(blockTemplate, categoryParent);
    auto* block = object ? object->GetComponent<UI_HomePageCategory>() : nullptr;
    if (!block) return object;
    object->GetTransform().SetLocalScale({1, 1, 1});
    block->SetName(category.Name);
    auto* wines = Managers::WineManager::Instance();
    if (!wines) return object;
    // A copy, because the list may be cut while the category goes on to Setup whole. With 130 EANs
    // the first 100 are searched; exactly 100 pass unchanged.
    std::vector<std::string> eans = category.Eans;
    if (eans.size() > MaxWinesPerCategory) {
        Engine::Log::Warning(fmt::format("Home page category \"{}\" lists {} wines: the first {} are shown",
                                         category.Name, eans.size(), MaxWinesPerCategory));
        eans.resize(MaxWinesPerCategory);
    }
    // The callback holds its own copy of the category: the one made in BuildOrvelleCategory is a
    // local, gone by the time a later answer comes in.
    wines->Search(
        API::ApiHelpers::ListOfWineByEanUrl(eans),
        Engine::Guarded(*block,
                        [block, category](std::shared_ptr<const Managers::WineManager::WineList> list) {
                            // A failed request leaves the block with its title alone.
                            if (list) block->Setup(category, *list);
                        }),
        true);
    return object;
}

void HomeScreen::BuildOrvelleCategory(bool reorder) {
    const auto result = Managers::OrvelleManager::PersonalizedResult();
    if (!result) return;
    // A quiz taken again replaces its block.
    if (Engine::SceneObject* previous = _orvelleBlock.Get()) {
        previous->SetActive(false);
        previous->SetParent(nullptr);
        Engine::Destroy(*previous);
    }
    // Nothing recommended: no block (an empty list would ask for the whole catalogue).
    const std::vector<std::string> eans = result->Eans();
    if (eans.empty()) return;
    // This category does not go through the manager's sort, so its order of 0 has no effect on its
    // place. Its empty query already rules out the show-more item, as does ShowMore below.
    HomePageCategory category{OrvelleCategoryName, "", eans, 0};
    category.ShowMore = false;
    Engine::SceneObject* block = AddCategory(orvelleCategoryTemplate, category);
    _orvelleBlock = block;
    // A block added after the categories has to be moved up: with the header at index 2 it goes to
    // 3. A full rebuild passes false, because there the block is created before the categories.
    if (block && reorder && header) block->SetSiblingIndex(header->GetSiblingIndex() + 1);
}

void HomeScreen::BuildHomePageUI(const std::vector<HomePageCategory>& categories) {
    DestroyCategories();
    BuildOrvelleCategory(false);
    for (const HomePageCategory& category : categories) AddCategory(categoryTemplate, category);
    // Has to come after the loop, or the new blocks would follow the advice.
    if (advice) advice->SetAsLastSibling();
}

void HomeScreen::OpenOrvelleQuizz() {
    if (auto* gui = Managers::GuiManager::Instance()) gui->DisplayScreen("OrvelleQuizz");
}

void HomeScreen::OnDisplay(Gui::Screen::Interface::IScreen& screen) {
    AnimatedScreen::OnDisplay(screen);
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    OnDisplayed.Invoke();
}

} // namespace Home
