#pragma once
#include "app/gui/Screen/Base/Screen.h"
#include "engine/strings/DateTime.h"
#include "engine/ui/Color.h"

#include <optional>
#include <string>

namespace Engine {
class Button;
class Image;
class InputField;
class Text;
} // namespace Engine

namespace Gui::Screen::MainScene {

// The age gate: a birth date typed in three digit fields; 18 years or more lets the user in.
class NeutralAgeScreen : public Base::Screen {
public:
    Engine::WeakRef<Engine::InputField> dayInputField;
    Engine::WeakRef<Engine::InputField> monthInputField;
    Engine::WeakRef<Engine::InputField> yearInputField;
    Engine::WeakRef<Engine::Button> submitButton;
    Engine::Color enabledColor;
    Engine::Color disabledColor;
    Engine::WeakRef<Engine::Text> errorMessage;
    Engine::WeakRef<Engine::Image> validImage;
    std::string tooYoungError =
        "Vous n’êtes pas en âge de consommer des boissons alcoolisées en France, nous ne pouvons "
        "vous donner accès à cette application.";
    std::string tooOldError = "Euh... Avez vous vraiment cet âge là ?";
    std::string inputFieldsEmptyError = "Veuillez remplir tous les champs";
    std::string dateNotCorrectError = "La date de naissance n’est pas valide";
    // The day ages are counted to; today when unset.
    std::optional<Engine::Strings::DateTime> today;

    // Checks the typed date as the user types; with `submit`, a valid age is stored and the gate hidden.
    void CheckInputDate(bool submit = false);
    void DisplayError(bool display, const std::string& messageError);
    // Whole years from the birth date to `on`.
    static int Age(const Engine::Strings::DateTime& birthDay, const Engine::Strings::DateTime& on);
    void OnSubmitButtonClick() { CheckInputDate(true); }

protected:
    void OnCreate() override;
};

} // namespace Gui::Screen::MainScene
