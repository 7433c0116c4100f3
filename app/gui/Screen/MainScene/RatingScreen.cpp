/*
 * Lets the user rate the wine given to Setup. Displaying loads its present rate into the stars,
 * slider and texts, moving the slider updates the stars and texts, and submitting sends the
 * slider's value to the rating manager. That value keeps the slider's own scale; only the texts
 * convert it to a mark out of five.
 */
#include "app/gui/Screen/MainScene/RatingScreen.h"

#include "app/lists/Rating/RateStarsContainer.h"
#include "app/lists/Rating/RatingData.h"
#include "app/lists/Rating/RatingManager.h"
#include "engine/strings/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Gui::Screen::MainScene {

void RatingScreen::OnCreate() {
    AnimatedScreen::OnCreate();
    if (submitRateButton) submitRateButton->OnClick().Set(*this, [this] { OnSubmitRateButtonClick(); });
    if (ratingSlider)
        ratingSlider->OnValueChanged().Set(*this, [this](float value) { OnSliderValueChange(value); });
}

void RatingScreen::OnDisplay(Interface::IScreen& screen) {
    AnimatedScreen::OnDisplay(screen);
    // With no wine set, the widgets keep what they last showed.
    if (!_wineObject) return;
    const float rate = _wineObject->IsRated() ? _wineObject->GetRate() : 0;
    if (rateStarsContainer) rateStarsContainer->SetAmount(rate, Rating::RatingData::MaxAmount, true);
    // A notification would run OnSliderValueChange, which sets the stars a second time with other
    // arguments.
    if (ratingSlider) ratingSlider->SetValueWithoutNotify(rate);
    ShowTexts(rate);
}

void RatingScreen::OnSliderValueChange(float value) {
    if (rateStarsContainer)
        rateStarsContainer->SetAmount(
            value, ratingSlider ? ratingSlider->GetMaxValue() : Rating::RatingData::MaxAmount, false);
    ShowTexts(value);
}

void RatingScreen::ShowTexts(float sliderValue) {
    // A slider value of 7 gives 7 * 5 / 10 = 3.5, written "3,5/5" with the French decimal comma; 8
    // gives "4/5".
    const std::string stars = Engine::Strings::Culture::French().FormatShortest(sliderValue * 5 / 10) + "/5";
    if (ratingText) ratingText->SetText(stars);
    if (submitRateButtonText) submitRateButtonText->SetText("Valider ma note de " + stars);
}

void RatingScreen::OnSubmitRateButtonClick() {
    if (_wineObject && ratingSlider)
        if (auto* ratings = Rating::RatingManager::Instance())
            ratings->RateWine(_wineObject->GetId(), ratingSlider->GetValue());
    // The dialog closes whether or not a rating could be sent.
    HideCanvas();
}

} // namespace Gui::Screen::MainScene
