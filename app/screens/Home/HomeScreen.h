#pragma once
#include "app/gui/Screen/Base/AnimatedScreen.h"
#include "app/screens/Home/HomePageCategory.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"

#include <vector>

namespace Engine {
class ScrollRect;
}

namespace Home {

// The first tab: the headband, the quiz entry or the personal recommendations, one strip per category of
// the editor's home page, and the advice of the day last.
class HomeScreen : public Gui::Screen::Base::AnimatedScreen {
public:
    // More EANs than a strip can sensibly show are not asked for.
    static constexpr std::size_t MaxWinesPerCategory = 100;

    static inline Engine::Event<> OnDisplayed;

    Engine::WeakRef<Engine::ScrollRect> scrollRect;
    Engine::SceneObject* categoryParent = nullptr;
    Engine::Template categoryTemplate;
    Engine::Template orvelleCategoryTemplate;
    Engine::SceneObject* header = nullptr;
    Engine::SceneObject* advice = nullptr;
    Engine::SceneObject* orvelle = nullptr;

    static constexpr const char* OrvelleCategoryName = "Vos recommandations personnalisées";

    void BuildHomePageUI(const std::vector<HomePageCategory>& categories);
    // The personal recommendations once the quiz was taken, right under the header when `reorder`.
    void BuildOrvelleCategory(bool reorder);
    void OpenOrvelleQuizz();
    void OnDisplay(Gui::Screen::Interface::IScreen& screen) override;

protected:
    void OnCreate() override;

private:
    // Adds a block from `blockTemplate` and fills it with the wines of `category` when they arrive.
    Engine::SceneObject* AddCategory(const Engine::Template& blockTemplate, const HomePageCategory& category);
    void DestroyCategories();

    Engine::WeakRef<Engine::SceneObject> _orvelleBlock;
};

} // namespace Home
