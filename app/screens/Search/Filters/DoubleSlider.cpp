/*
 * Keeps two sliders a valid range and mirrors them in the labels and in minValue and maxValue.
 * Handlers, Reset and OnCreate all end in Show, the one place here that writes those outputs.
 * Corrections use SetValueWithoutNotify, so one handler does not set off another.
 */
#include "app/screens/Search/Filters/DoubleSlider.h"

#include "engine/strings/Culture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Gui::Components::Search {

namespace {

// No decimals, and a non-breaking space keeps the euro sign on the number's line.
std::string PriceText(float value) {
    return Engine::Strings::Culture::Current().FormatNumber(static_cast<double>(value), 0) + "\u00A0€";
}

} // namespace

void DoubleSlider::OnCreate() {
    if (Engine::Slider* low = minSlider.Get())
        low->OnValueChanged().Add(*this, [this](float) { OnMinValueChanged(); });
    if (Engine::Slider* high = maxSlider.Get())
        high->OnValueChanged().Add(*this, [this](float) { OnMaxValueChanged(); });
    // Fills labels and values before a slider is first moved.
    Show();
}

void DoubleSlider::OnMinValueChanged() {
    Engine::Slider *low = minSlider.Get(), *high = maxSlider.Get();
    // The slider being moved gives way: a minimum dragged to 60 with the maximum at 50 goes back
    // to 50.
    if (low && high && low->GetValue() > high->GetValue()) low->SetValueWithoutNotify(high->GetValue());
    Show();
}

void DoubleSlider::OnMaxValueChanged() {
    Engine::Slider *low = minSlider.Get(), *high = maxSlider.Get();
    if (low && high && high->GetValue() < low->GetValue()) high->SetValueWithoutNotify(low->GetValue());
    Show();
}

// The sliders are set silently, so Show has to be called here for the labels to follow.
void DoubleSlider::Reset() {
    if (Engine::Slider* high = maxSlider.Get()) high->SetValueWithoutNotify(high->GetMaxValue());
    if (Engine::Slider* low = minSlider.Get()) low->SetValueWithoutNotify(low->GetMinValue());
    Show();
}

bool DoubleSlider::IsSet() const {
    const Engine::Slider *low = minSlider.Get(), *high = maxSlider.Get();
    // Compares the sliders' own values, not the whole numbers in minValue and maxValue.
    return (high && high->GetValue() < high->GetMaxValue()) || (low && low->GetValue() > low->GetMinValue());
}

void DoubleSlider::Show() {
    if (const Engine::Slider* low = minSlider.Get()) {
        // Rounds down, so 12.9 is stored as 12.
        minValue = static_cast<int>(std::floor(low->GetValue()));
        if (Engine::Text* label = minLabel.Get()) label->SetText(PriceText(low->GetValue()));
    }
    if (const Engine::Slider* high = maxSlider.Get()) {
        maxValue = static_cast<int>(std::floor(high->GetValue()));
        if (Engine::Text* label = maxLabel.Get()) label->SetText(PriceText(high->GetValue()));
    }
}

} // namespace Gui::Components::Search
