#pragma once
#include "engine/core/Component.h"

#include <functional>
#include <memory>

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace ToastSystem::Models {
class Toast;
}

namespace ToastSystem::Gui::Builders {

// The toast's view: icon, message, background, the optional action and close buttons, and its slide in.
class ToastBuilder : public Engine::Component {
public:
    static constexpr float SlideSeconds = 0.25f;
    // The slide starts this many view heights below the resting place.
    static constexpr float SlideStartHeights = -1.5f;

    std::function<void()> onCloseButtonClick;
    Engine::WeakRef<Engine::Image> icon;
    Engine::WeakRef<Engine::Text> messageText;
    Engine::WeakRef<Engine::Image> backgroundImage;
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::Text> buttonText;
    Engine::WeakRef<Engine::Button> closeButton;

    void Setup(std::shared_ptr<Models::Toast> toast);
    void RefreshGui();
    void ClearGui();
    void SetIcon();
    void SetMessage();
    void SetBackgroundColor();
    void SetButton();
    void SetCloseButton();
    void OnCloseButtonClick();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    std::shared_ptr<Models::Toast> _currentToast;
    Engine::WeakRef<Engine::RectTransform> _rectTransform;
};

} // namespace ToastSystem::Gui::Builders
