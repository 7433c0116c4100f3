/*
 * Makes a tap on the item open the search screen on the category's query, adding a button first if
 * the item has none.
 */
#include "app/screens/Home/UI_ShowMore.h"

#include "app/gui/Managers/GuiManager.h"
#include "app/screens/Search/SearchScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Home {

Engine::Button& UI_ShowMore::Button() {
    if (!_button) {
        _button = GetComponent<Engine::Button>();
        if (!_button) _button = &GetSceneObject().AddComponent<Engine::Button>();
    }
    return *_button.Get();
}

void UI_ShowMore::Setup(const std::string& customQuery) {
    // The query is copied for the later tap. Without a GUI manager, or when "Search" is not a
    // SearchScreen, the cast gives null and the tap does nothing.
    Button().OnClick().Set(*this, [customQuery] {
        auto* gui = Managers::GuiManager::Instance();
        if (auto* search =
                dynamic_cast<Gui::Screen::MainScene::SearchScreen*>(gui ? gui->GetScreen("Search") : nullptr))
            search->OpenSearch(customQuery);
    });
}

} // namespace Home
