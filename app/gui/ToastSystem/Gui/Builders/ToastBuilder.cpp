/*
 * Fills one toast view and slides it in. Setup keeps the toast, writes its content through
 * RefreshGui and then starts the movement; picture and background come from the toast manager's
 * style, chosen by the toast's type. The close button only forwards to onCloseButtonClick, so the
 * owner of that callback decides what closing does.
 */
#include "app/gui/ToastSystem/Gui/Builders/ToastBuilder.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "app/gui/ToastSystem/ToastManager.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace ToastSystem::Gui::Builders {

namespace {

struct Look {
    std::shared_ptr<Engine::Sprite> sprite;
    Engine::Color color;
};

// The style's picture and colour for the toast's type; false (logged) for a value outside the four.
bool LookOf(Models::ToastType type, Look& look) {
    // Stands in for the style when there is no manager: a known type then still returns true, with
    // no sprite and a default colour. It is static so that the reference below can bind to it
    // without a copy.
    static const Data::ToastStyle none;
    const ToastManager* manager = ToastManager::Instance();
    const Data::ToastStyle& style = manager ? manager->mainStyle : none;
    // Every case returns, so only a number cast to the enum from outside its values reaches the
    // log below.
    switch (type) {
    case Models::ToastType::Success:
        look = {style.successSprite, style.successColor};
        return true;
    case Models::ToastType::Error:
        look = {style.errorSprite, style.errorColor};
        return true;
    case Models::ToastType::Warning:
        look = {style.warningSprite, style.warningColor};
        return true;
    case Models::ToastType::Info:
        look = {style.infoSprite, style.infoColor};
        return true;
    }
    Engine::Log::Error("ToastBuilder: toastType " + std::to_string(static_cast<int>(type)) +
                       " is out of range");
    return false;
}

} // namespace

// Setup needs this reference for the slide; a toast set up before it exists is filled in but does
// not move.
void ToastBuilder::OnCreate() { _rectTransform = Engine::RectTransform::Of(GetSceneObject()); }

void ToastBuilder::OnStart() {
    if (Engine::Button* close = closeButton.Get())
        Extensions::ButtonExtensions::SetOnClickListener(*close, [this] { OnCloseButtonClick(); });
}

void ToastBuilder::Setup(std::shared_ptr<Models::Toast> toast) {
    _currentToast = std::move(toast);
    RefreshGui();
    Engine::RectTransform* rect = _rectTransform.Get();
    // The content is already written at this point, so a missing rect costs only the animation.
    if (!rect) return;
    const ToastManager* manager = ToastManager::Instance();
    const float rest = manager ? manager->toastConfig.offsetBottom : 0;
    // A slide still running from the previous toast would go on driving the same position against
    // the new one.
    Engine::TweenSystem::Current().KillTweensOf(*rect);
    // The start is counted in heights of the view, so a view twice as tall starts twice as far
    // out. The end is the configured offset, or 0 without a manager.
    Engine::UiTweens::AnchoredY(*rect, rest, SlideSeconds)
        .StartingAt(SlideStartHeights * rect->GetSize().y)
        .WithEase(Engine::Ease::BounceIn);
}

void ToastBuilder::RefreshGui() {
    if (!_currentToast) {
        ClearGui();
        return;
    }
    SetIcon();
    SetBackgroundColor();
    SetMessage();
    SetButton();
    SetCloseButton();
}

// Only the message and the action button are reset; icon, background and close button keep the
// last toast's look.
void ToastBuilder::ClearGui() {
    if (Engine::Text* text = messageText.Get()) text->SetText("");
    if (Engine::Button* action = button.Get()) action->GetSceneObject().SetActive(false);
}

void ToastBuilder::SetIcon() {
    Look look;
    // For an unknown type LookOf returns false and the picture already shown is kept.
    if (Engine::Image* image = icon.Get(); image && _currentToast && LookOf(_currentToast->toastType, look))
        image->SetSprite(look.sprite);
}

void ToastBuilder::SetBackgroundColor() {
    Look look;
    if (Engine::Image* image = backgroundImage.Get();
        image && _currentToast && LookOf(_currentToast->toastType, look))
        image->SetColor(look.color);
}

void ToastBuilder::SetMessage() {
    if (Engine::Text* text = messageText.Get(); text && _currentToast) text->SetText(_currentToast->message);
}

void ToastBuilder::SetButton() {
    Engine::Button* action = button.Get();
    if (!action || !_currentToast) return;
    // An empty label means the toast has no action. The active state is written both ways because
    // the view can be set up again: a button hidden for one toast has to come back for the next.
    const bool shown = !_currentToast->buttonText.empty();
    action->GetSceneObject().SetActive(shown);
    if (!shown) return;
    if (Engine::Text* label = buttonText.Get()) label->SetText(_currentToast->buttonText);
    // The click runs the toast's own callback directly; nothing here closes the toast afterwards.
    Extensions::ButtonExtensions::SetOnClickListener(*action, _currentToast->onButtonClick);
}

void ToastBuilder::SetCloseButton() {
    Engine::Button* close = closeButton.Get();
    if (!close || !_currentToast) return;
    close->GetSceneObject().SetActive(_currentToast->displayCloseButton);
    // Set here as well as in OnStart, so the button also answers when Setup runs first.
    if (_currentToast->displayCloseButton)
        Extensions::ButtonExtensions::SetOnClickListener(*close, [this] { OnCloseButtonClick(); });
}

void ToastBuilder::OnCloseButtonClick() {
    // Until a callback is set, a click does nothing.
    if (onCloseButtonClick) onCloseButtonClick();
}

} // namespace ToastSystem::Gui::Builders
