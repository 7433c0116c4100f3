/*
 * Builds toasts, shows them at once through the ToastManager and closes them again. The Create()
 * overloads lead to Make(), which fills the object, and then to Display(). Both Display() and
 * Close() look the manager up on each call, so a toast holds no link to it.
 */
#include "app/gui/ToastSystem/Models/Toast.h"

#include "app/gui/ToastSystem/ToastManager.h"
#include "engine/core/Log.h"

namespace ToastSystem::Models {

namespace {

const Data::ToastConfig& Config() {
    // A static, so the returned reference stays valid when there is no manager.
    static const Data::ToastConfig defaults;
    const ToastManager* manager = ToastManager::Instance();
    return manager ? manager->toastConfig : defaults;
}

} // namespace

Toast::Toast(Key) : displayCloseButton(Config().defaultDisplayCloseButton) {}

std::shared_ptr<Toast> Toast::Make(std::string message, float duration, ToastType toastType) {
    // Display() and Close() call shared_from_this(), so a toast must be owned by a shared_ptr from
    // the start.
    auto toast = std::make_shared<Toast>(Key{});
    toast->message = std::move(message);
    toast->duration = duration;
    toast->toastType = toastType;
    return toast;
}

std::shared_ptr<Toast> Toast::Create(std::string message, ToastType toastType) {
    return Create(std::move(message), Config().defaultDisplayDuration, toastType);
}

std::shared_ptr<Toast> Toast::Create(std::string message, float duration, ToastType toastType) {
    auto toast = Make(std::move(message), duration, toastType);
    toast->Display();
    return toast;
}

std::shared_ptr<Toast> Toast::Create(std::string message, std::string buttonText,
                                     std::function<void()> onButtonClick, float duration,
                                     ToastType toastType) {
    return Create(std::move(message), std::move(buttonText), std::move(onButtonClick), nullptr, duration,
                  toastType);
}

std::shared_ptr<Toast> Toast::Create(std::string message, std::string buttonText,
                                     std::function<void()> onButtonClick, std::function<void()> onCloseAction,
                                     float duration, ToastType toastType) {
    auto toast = Make(std::move(message), duration, toastType);
    toast->buttonText = std::move(buttonText);
    // Weak: the toast owns this action.
    toast->onButtonClick = [action = std::move(onButtonClick), self = std::weak_ptr<Toast>(toast)] {
        // The action comes first, so if it shows another toast, Close() finds this one no longer
        // current and leaves the new one up.
        if (action) action();
        if (auto t = self.lock()) t->Close();
    };
    toast->onCloseAction = std::move(onCloseAction);
    toast->Display();
    return toast;
}

void Toast::Display() {
    ToastManager* manager = ToastManager::Instance();
    if (!manager) {
        // Nothing is queued: Create() still returns the toast, and a later Display() can show it.
        Engine::Log::Error("Toast \"" + message + "\" cannot be shown: there is no ToastManager");
        return;
    }
    manager->DisplayToast(shared_from_this());
}

void Toast::Close() {
    // Holds the toast through the call, as CloseToast() drops the manager's reference to it.
    const std::shared_ptr<Toast> self = shared_from_this();
    if (onCloseAction) onCloseAction();
    ToastManager* manager = ToastManager::Instance();
    if (manager && manager->GetCurrentToast() == self) manager->CloseToast();
}

} // namespace ToastSystem::Models
