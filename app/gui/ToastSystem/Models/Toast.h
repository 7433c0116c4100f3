#pragma once
#include "app/gui/ToastSystem/Models/ToastType.h"

#include <functional>
#include <memory>
#include <string>

namespace ToastSystem::Models {

// A short message over every screen, hiding itself after `duration`. Making a toast shows it at once;
// the latest toast replaces the one on screen.
class Toast : public std::enable_shared_from_this<Toast> {
    struct Key {};

public:
    std::string message;
    ToastType toastType = ToastType::Success;
    // Empty: no action button.
    std::string buttonText;
    // The caller's action followed by this toast's Close().
    std::function<void()> onButtonClick;
    // Run by Close(), not when the toast times out.
    std::function<void()> onCloseAction;
    float duration = 0;
    bool displayCloseButton = true;

    static std::shared_ptr<Toast> Create(std::string message, ToastType toastType);
    static std::shared_ptr<Toast> Create(std::string message, float duration, ToastType toastType);
    static std::shared_ptr<Toast> Create(std::string message, std::string buttonText,
                                         std::function<void()> onButtonClick, float duration,
                                         ToastType toastType);
    static std::shared_ptr<Toast> Create(std::string message, std::string buttonText,
                                         std::function<void()> onButtonClick,
                                         std::function<void()> onCloseAction, float duration,
                                         ToastType toastType);

    explicit Toast(Key);

    // Shows this toast, again if it is on screen: it slides in anew and its duration starts over.
    void Display();
    // Runs the close action, then takes the toast off the screen if it is still the one shown.
    void Close();
    // Both take effect at the next Display().
    void SetDuration(float targetDuration) { duration = targetDuration; }
    void SetDisplayCloseButton(bool display) { displayCloseButton = display; }

private:
    static std::shared_ptr<Toast> Make(std::string message, float duration, ToastType toastType);
};

} // namespace ToastSystem::Models
