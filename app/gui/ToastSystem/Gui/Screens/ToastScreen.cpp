/*
 * Puts the toast screen at the canvas order set in the manager's config, or at ToastConfig's
 * default without a manager.
 */
#include "app/gui/ToastSystem/Gui/Screens/ToastScreen.h"

#include "app/gui/ToastSystem/ToastManager.h"

namespace ToastSystem::Gui::Screens {

void ToastScreen::OnCreate() {
    Screen::OnCreate();
    const ToastManager* manager = ToastManager::Instance();
    SetSortingOrder(manager ? manager->toastConfig.toastCanvasOrderIndex
                            : Data::ToastConfig{}.toastCanvasOrderIndex);
}

} // namespace ToastSystem::Gui::Screens
