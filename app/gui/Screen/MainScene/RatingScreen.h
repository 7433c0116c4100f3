/*
 * Declares a dialog that is both a screen and the builder for one wine. The wine is handed over
 * with Setup before the screen is displayed, because the widgets are filled in OnDisplay and not
 * by the builder methods. After Clear, submitting only hides the dialog.
 */
#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/gui/Builders/Interfaces/IBuilder.h"
#include "app/gui/Screen/Base/AnimatedScreen.h"

#include <memory>

namespace Engine {
class Button;
class Slider;
class Text;
} // namespace Engine

namespace Rating {
class RateStarsContainer;
}

namespace Gui::Screen::MainScene {

// The rating dialog ("Rating"): a slider from 0 to 10 shown as 0 to 5 stars in half steps, and the button
// that keeps the rating.
class RatingScreen : public Base::AnimatedScreen,
                     public Builders::Interfaces::IBuilder<std::shared_ptr<API::Interfaces::IWineObject>> {
public:
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;

    Engine::WeakRef<Engine::Button> submitRateButton;
    Engine::WeakRef<Engine::Text> submitRateButtonText;
    Engine::WeakRef<Rating::RateStarsContainer> rateStarsContainer;
    Engine::WeakRef<Engine::Slider> ratingSlider;
    Engine::WeakRef<Engine::Text> ratingText;

    WinePtr GetObject() const override { return _wineObject; }
    // A wine set while the dialog is open is the one a submit will rate, but the slider and texts
    // follow only at the next OnDisplay.
    void Setup(WinePtr obj) override { _wineObject = std::move(obj); }
    void Clear() override { _wineObject = nullptr; }
    void RefreshGui() override {}
    // Answers the builder interface with the component's own scene object; the qualified name
    // keeps the call from recursing.
    Engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }

    void OnDisplay(Interface::IScreen& screen) override;
    void OnSliderValueChange(float value);
    void OnSubmitRateButtonClick();

protected:
    void OnCreate() override;

private:
    void ShowTexts(float sliderValue);

    // Null until Setup and again after Clear, so each use tests it first.
    WinePtr _wineObject;
};

} // namespace Gui::Screen::MainScene
