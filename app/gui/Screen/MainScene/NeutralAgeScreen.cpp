/*
 * Lets the user past an age gate by working out an age from three text fields. Each change to a
 * field runs CheckInputDate, which stops at the first failed test and shows its message through
 * DisplayError; a date that passes them all enables the submit button. Submitting repeats the same
 * tests before the age is stored and the canvas hidden.
 */
#include "app/gui/Screen/MainScene/NeutralAgeScreen.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "app/core/Static/AppData.h"
#include "engine/storage/Preferences.h"
#include "engine/strings/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <charconv>

namespace Gui::Screen::MainScene {

namespace {

std::string TextOf(const Engine::WeakRef<Engine::InputField>& field) {
    return field ? field->GetText() : std::string();
}

// The fields take digits only; anything else reads as no number at all.
int ParseInt(const std::string& text) {
    // The whole text must be used up: "12" gives 12, while "12a", an empty text or a number too
    // large for an int gives 0. Callers reject anything below 1, so 0 can stand for a failure.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

void NeutralAgeScreen::OnCreate() {
    Screen::OnCreate();
    if (Engine::Button* button = submitButton.Get())
        Extensions::ButtonExtensions::SetOnClickListener(*button, [this] { OnSubmitButtonClick(); });
    for (auto* field : {&dayInputField, &monthInputField, &yearInputField})
        if (Engine::InputField* input = field->Get())
            input->OnValueChanged().Add(*this, [this](const std::string&) { CheckInputDate(false); });
    if (errorMessage) errorMessage->GetSceneObject().SetActive(false);
    if (validImage) validImage->GetSceneObject().SetActive(false);
    // The button is disabled directly rather than through DisplayError(true, ...), which would
    // also show an error before anything was typed.
    if (Engine::Button* button = submitButton.Get()) {
        button->SetInteractable(false);
        if (auto* image = button->GetSceneObject().GetComponent<Engine::Graphic>())
            image->SetColor(disabledColor);
    }
}

// One flag drives the whole state: true disables and recolours the button, hides the valid mark
// and shows the message; false does the reverse.
void NeutralAgeScreen::DisplayError(bool display, const std::string& messageError) {
    if (Engine::Button* button = submitButton.Get()) {
        button->SetInteractable(!display);
        if (auto* image = button->GetSceneObject().GetComponent<Engine::Graphic>())
            image->SetColor(display ? disabledColor : enabledColor);
    }
    if (validImage) validImage->GetSceneObject().SetActive(!display);
    if (Engine::Text* text = errorMessage.Get()) {
        text->SetText(messageError);
        text->GetSceneObject().SetActive(display);
    }
}

// The difference in years is one too high until the birthday has come. Born 15/06/2000, on
// 14/06/2018: 18 less 1 is 17; a day later it is 18.
int NeutralAgeScreen::Age(const Engine::Strings::DateTime& birthDay, const Engine::Strings::DateTime& on) {
    int age = on.year - birthDay.year;
    if (on.month < birthDay.month || (on.month == birthDay.month && on.day < birthDay.day)) --age;
    return age;
}

void NeutralAgeScreen::CheckInputDate(bool submit) {
    std::string day = TextOf(dayInputField), month = TextOf(monthInputField);
    const std::string year = TextOf(yearInputField);
    if (day.empty() || month.empty() || year.empty()) return DisplayError(true, inputFieldsEmptyError);
    if (ParseInt(day) < 1) return DisplayError(true, dateNotCorrectError);
    // The format below wants two digits for day and month, so "7", "3" and "1990" are parsed as
    // "07/03/1990".
    if (day.size() == 1) day = "0" + day;
    if (ParseInt(month) < 1) return DisplayError(true, dateNotCorrectError);
    if (month.size() == 1) month = "0" + month;
    if (year.size() != 4) return DisplayError(true, dateNotCorrectError);
    const auto birthDay =
        Engine::Strings::Culture::Invariant().ParseExact(day + "/" + month + "/" + year, "dd/MM/yyyy");
    if (!birthDay) return DisplayError(true, dateNotCorrectError);
    const int age = Age(*birthDay, today.value_or(Engine::Strings::DateTime::Now()));
    // Ages 18 to 120 pass. A birth date in a future year gives an age below zero and is answered
    // as too young.
    if (age <= 17) return DisplayError(true, tooYoungError);
    if (age >= 121) return DisplayError(true, tooOldError);
    DisplayError(false, "");
    if (!submit) return;
    // What is kept is the age in whole years on the day of submitting, not the birth date.
    Engine::Preferences::Current().SetInt(Static::AppData::MajorityPrefsKey, age);
    HideCanvas();
}

} // namespace Gui::Screen::MainScene
