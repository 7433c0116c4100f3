/*
 * Shows one home page block in two steps: SetName gives it a title as soon as it exists, and Setup
 * fills its strip once the wines are known.
 */
#include "app/screens/Home/UI_HomePageCategory.h"

#include "app/api/Managers/WineManager.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/screens/Home/UI_ShowMore.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Home {

void UI_HomePageCategory::SetName(const std::string& name) {
    GetSceneObject().SetName(name);
    if (titleLabel) titleLabel->SetText(name);
}

void UI_HomePageCategory::Setup(const HomePageCategory& category, const std::vector<WinePtr>& wineObjects) {
    if (!list) return;
    list->onClickItem = [](WinePtr wine) {
        if (auto* wines = Managers::WineManager::Instance()) wines->DisplayWineScreen(std::move(wine), -1);
    };
    list->Setup(wineObjects);
    // The recommendations block and categories without a query end here, with their wines alone.
    if (!category.ShowMore || category.CustomQuery.empty() || !listContent) return;
    Engine::SceneObject* item = Engine::Instantiate(showMoreTemplate, listContent);
    if (!item) return;
    if (auto* showMore = item->GetComponent<UI_ShowMore>()) showMore->Setup(category.CustomQuery);
    // Comes after the list is filled, so the item ends up behind the wines.
    item->SetAsLastSibling();
}

} // namespace Home
