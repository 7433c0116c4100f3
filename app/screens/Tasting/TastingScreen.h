/*
 * Presents one wine's tasting notes through widgets that are assigned from outside and are not
 * owned here. The wine is held by shared ownership from Setup until Clear or the next Setup, and
 * the screen is refreshed from it. Widgets left null are skipped, so a layout may do without some
 * of them.
 */
#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/api/Interfaces/IWineScreen.h"
#include "app/gui/Builders/Interfaces/IBuilder.h"
#include "app/gui/Screen/Base/AnimatedScreen.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace Engine {
class RectTransform;
class Slider;
class Text;
} // namespace Engine

namespace Pictos {
class MealPicto;
}

namespace Gui::Screen::MainScene {

// The tasting notes of one wine ("Tasting", opened over the sheet with the same entrance): serving
// temperature, robe, nose, mouth, the meals it goes with (the row of meal pictograms, dimmed for the others),
// and gauges of its structure and aromas.
class TastingScreen : public Base::AnimatedScreen,
                      public Builders::Interfaces::IBuilder<std::shared_ptr<API::Interfaces::IWineObject>>,
                      public API::Interfaces::IWineScreen {
public:
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;
    // Handed to the pictogram highlighting as the opacity for meals the wine does not go with.
    static constexpr float DimmedAlpha = 0.25f;
    // Being a float, it keeps the fraction when a whole mark is divided by it: 2 / 5 gives 0.4,
    // not 0.
    static constexpr float MaxMark = 5;

    Engine::Text* temperatureText = nullptr;
    Engine::Text* dressText = nullptr;
    Engine::SceneObject* dressContainer = nullptr;
    Engine::Text* noseText = nullptr;
    Engine::SceneObject* noseContainer = nullptr;
    Engine::Text* mouthText = nullptr;
    Engine::SceneObject* mouthContainer = nullptr;
    Engine::Text* pairingText = nullptr;
    Engine::SceneObject* pairingContainer = nullptr;
    // Read only in OnCreate; set later, it leaves the list of pictograms empty.
    Engine::SceneObject* mealPictosContainer = nullptr;
    Engine::Text* structureText = nullptr;
    Engine::Slider* structureSlider = nullptr;
    Engine::SceneObject* structureContainer = nullptr;
    Engine::Text* expressionText = nullptr;
    Engine::Slider* expressionSlider = nullptr;
    Engine::SceneObject* aromeContainer = nullptr;
    Engine::RectTransform* rectTransformToRefresh = nullptr;

    WinePtr GetObject() const override { return _wineObject; }
    void Setup(WinePtr obj) override;
    // Only lets go of the wine; the widgets are not touched.
    void Clear() override { _wineObject = nullptr; }
    void RefreshGui() override;
    // The call is qualified because an unqualified one would call this same function without end.
    Engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }
    Engine::RectTransform& GetRectTransform();
    const std::vector<Pictos::MealPicto*>& GetMealPictos() const { return _mealPictos; }

protected:
    void OnCreate() override;

private:
    Engine::Routine WaitAndRefreshLayout();

    WinePtr _wineObject;
    // Filled by the first GetRectTransform call and reused afterwards.
    Engine::RectTransform* _rectTransform = nullptr;
    std::vector<Pictos::MealPicto*> _mealPictos;
};

} // namespace Gui::Screen::MainScene
