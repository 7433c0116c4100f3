/*
 * Keeps the current toast, its timer and the one screen that shows it. The screen is found in the
 * scene at creation, or made from the template at start or at the first toast. DisplayToast()
 * closes the old toast, restarts the timer and fills the view; the timer, the close button and
 * Toast::Close() lead back to CloseToast().
 */
#include "app/gui/ToastSystem/ToastManager.h"

#include "app/core/Extensions/TransformExtensions.h"
#include "app/core/Static/StaticMethods.h"
#include "app/gui/Helpers/SimpleObjectPool.h"
#include "app/gui/ToastSystem/Gui/Builders/ToastBuilder.h"
#include "app/gui/ToastSystem/Gui/Screens/ToastScreen.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"

namespace ToastSystem {

void ToastManager::OnCreate() {
    if (auto* screen = Engine::FindObjectOfType<Gui::Screens::ToastScreen>()) Adopt(*screen);
}

void ToastManager::OnStart() {
    if (toastConfig.instantiateScreenOnStart && !_toastScreen) InstantiateScreen();
}

void ToastManager::DisplayToast(const std::shared_ptr<Models::Toast>& toast) {
    if (!toast) return;
    // The local copy keeps the old toast alive while CloseToast() resets _currentToast. This must
    // come before the new toast is stored, or the new one would be closed instead.
    if (const std::shared_ptr<Models::Toast> current = _currentToast) current->Close();
    _currentToast = toast;
    if (!_toastScreen) InstantiateScreen();
    // Stops the earlier toast's timer, which would otherwise cut this one short: a 2.5 s toast
    // replaced after 2 s would end its successor 0.5 s in.
    StopAllRoutines();
    StartRoutine(Static::StaticMethods::WaitAndExecuteMethod(toast->duration, [this] { CloseToast(); }));
    Gui::Screens::ToastScreen* screen = _toastScreen.Get();
    Gui::Builders::ToastBuilder* builder = screen ? screen->builder.Get() : nullptr;
    // The timer already runs here, so a toast with no view is still released when its time ends.
    if (!builder) {
        Engine::Log::Error("ToastManager: no toast screen to show \"" + toast->message + "\"");
        return;
    }
    builder->Setup(toast);
    screen->Display(true);
}

void ToastManager::CloseToast() {
    if (Gui::Screens::ToastScreen* screen = _toastScreen.Get()) screen->Display(false);
    _currentToast.reset();
}

void ToastManager::OnCloseButtonClick() {
    if (const std::shared_ptr<Models::Toast> current = _currentToast) current->Close();
}

void ToastManager::InstantiateScreen() {
    auto* pool = GetComponent<Helpers::SimpleObjectPool>();
    if (!pool) pool = &GetSceneObject().AddComponent<Helpers::SimpleObjectPool>();
    pool->objectTemplate = toastConfig.defaultToastScreen;
    Engine::SceneObject* instance = pool->GetObject();
    if (!instance) return;
    Extensions::TransformExtensions::ResetLocalValues(instance->GetTransform());
    auto* screen = instance->GetComponent<Gui::Screens::ToastScreen>();
    if (!screen) {
        Engine::Log::Error(
            "You are trying to instantiate a object without ToastScreen Component. Destroying object");
        // _toastScreen stays empty, so the next DisplayToast() tries again.
        Engine::Destroy(*instance);
        return;
    }
    Adopt(*screen);
}

void ToastManager::Adopt(Gui::Screens::ToastScreen& screen) {
    _toastScreen = &screen;
    if (Gui::Builders::ToastBuilder* builder = screen.builder.Get())
        builder->onCloseButtonClick = Engine::Guarded(*this, [this] { OnCloseButtonClick(); });
}

} // namespace ToastSystem
