/*
 * Fills a page with the tasting notes of one wine and hides the blocks for which the wine has
 * nothing to say. Setup stores the wine and runs RefreshGui, which sets texts, gauges and meal
 * pictograms in one pass and then starts a routine that rebuilds the layout. The pictograms are
 * collected once at creation, so a refresh only changes how they look.
 */
#include "app/screens/Tasting/TastingScreen.h"

#include "app/api/Pictos/MealPicto.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Gui::Screen::MainScene {

namespace {

void SetVisible(Engine::SceneObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// Shows a gauge for a mark from 1 to 5; hides it for none.
void SetGauge(Engine::SceneObject* container, Engine::Slider* slider, int mark) {
    // A mark of 3 sets the slider to 3 / 5 = 0.6. A mark of zero or less hides the gauge and
    // leaves the slider's value alone.
    SetVisible(container, mark > 0);
    if (mark > 0 && slider) slider->SetValue(static_cast<float>(mark) / TastingScreen::MaxMark);
}

} // namespace

void TastingScreen::OnCreate() {
    AnimatedScreen::OnCreate();
    if (mealPictosContainer) _mealPictos = Pictos::MealPicto::CollectUnder(*mealPictosContainer);
}

Engine::RectTransform& TastingScreen::GetRectTransform() {
    if (!_rectTransform) _rectTransform = Engine::RectTransform::Of(GetSceneObject());
    return *_rectTransform;
}

void TastingScreen::Setup(WinePtr obj) {
    _wineObject = std::move(obj);
    RefreshGui();
}

void TastingScreen::RefreshGui() {
    if (!_wineObject) return;
    const API::Interfaces::IWineObject& wine = *_wineObject;
    if (temperatureText) {
        // This text has no container of its own among the fields, so its own object is switched
        // instead.
        temperatureText->GetSceneObject().SetActive(!wine.GetTemperatureInfos().empty());
        temperatureText->SetText(wine.GetTemperatureInfos());
    }
    const struct {
        Engine::Text* text;
        Engine::SceneObject* container;
        std::string value;
    } blocks[] = {{dressText, dressContainer, wine.GetDressInfos()},
                  {noseText, noseContainer, wine.GetNoseInfos()},
                  {mouthText, mouthContainer, wine.GetMouthInfos()}};
    for (const auto& block : blocks) {
        if (block.text) block.text->SetText(block.value);
        SetVisible(block.container, !block.value.empty());
    }
    // The record has no texts of its own for these: the layout's stay.
    const std::pair<Engine::Text*, std::string> optional[] = {{pairingText, wine.GetPairingInfos()},
                                                              {structureText, wine.GetStructureInfos()},
                                                              {expressionText, wine.GetExpressionInfos()}};
    for (const auto& [text, value] : optional)
        if (text && !value.empty()) text->SetText(value);
    SetGauge(structureContainer, structureSlider, wine.GetStructureMark());
    SetGauge(aromeContainer, expressionSlider, wine.GetAromeMark());

    const std::vector<std::string> meals = wine.GetMealPictos();
    SetVisible(pairingContainer, !meals.empty());
    // Runs even when the row is hidden, so the pictograms never keep the highlights of an earlier
    // wine.
    Pictos::MealPicto::Highlight(_mealPictos, meals, DimmedAlpha);
    StartRoutine(WaitAndRefreshLayout());
}

Engine::Routine TastingScreen::WaitAndRefreshLayout() {
    // Texts and visibility have just changed; the rebuild waits until the frame is over to measure
    // them together.
    co_await Engine::EndOfFrame{};
    if (rectTransformToRefresh) Engine::LayoutUpdater::RebuildNow(*rectTransformToRefresh);
}

} // namespace Gui::Screen::MainScene
