#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "app/gui/ToastSystem/Data/ToastConfig.h"
#include "app/gui/ToastSystem/Data/ToastStyle.h"

#include <memory>

namespace ToastSystem {

namespace Gui::Screens {
class ToastScreen;
}
namespace Models {
class Toast;
}

// Shows one toast at a time on the single toast screen; the latest toast wins.
class ToastManager : public Helpers::Singletons::SceneSingleton<ToastManager> {
public:
    Data::ToastStyle mainStyle;
    Data::ToastConfig toastConfig;

    // Closes the toast on screen (its close action runs), then shows this one for its duration.
    void DisplayToast(const std::shared_ptr<Models::Toast>& toast);
    // Takes the toast off the screen without its close action: the end of its time.
    void CloseToast();
    void OnCloseButtonClick();
    void InstantiateScreen();
    const std::shared_ptr<Models::Toast>& GetCurrentToast() const { return _currentToast; }
    Gui::Screens::ToastScreen* GetToastScreen() const { return _toastScreen.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Adopt(Gui::Screens::ToastScreen& screen);

    Engine::WeakRef<Gui::Screens::ToastScreen> _toastScreen;
    std::shared_ptr<Models::Toast> _currentToast;
};

} // namespace ToastSystem
