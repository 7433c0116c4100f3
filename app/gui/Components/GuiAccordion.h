#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {
class Button;
class RectTransform;
} // namespace Engine

namespace Gui::Components {

// A section that folds out under its header when the header is touched. It starts closed.
class GuiAccordion : public Engine::Component {
public:
    static constexpr float SizeSeconds = 0.5f;
    static constexpr float IconSeconds = 0.25f;
    static constexpr float OpenIconAngle = -45;

    Engine::Event<GuiAccordion&> onOpen;
    Engine::Event<GuiAccordion&> onClose;
    Engine::Button* headerButton = nullptr;
    Engine::RectTransform* body = nullptr;
    Engine::RectTransform* iconToRotate = nullptr;

    void OpenAccordion(bool animate);
    void CloseAccordion(bool animate);
    void OnHeaderClick();
    // Closed: the header's height; open: the header's and the body's.
    void RecalculateSize();
    bool IsOpen() const { return _isOpen; }

protected:
    void OnCreate() override;
    void OnStart() override { CloseAccordion(false); }

private:
    void SizeTo(float height, float iconAngle, bool animate);

    Engine::RectTransform* _rectTransform = nullptr;
    float _closeHeight = 0;
    float _openHeight = 0;
    bool _isOpen = false;
    Engine::TweenHandle _sizeTween;
    Engine::TweenHandle _iconTween;
};

} // namespace Gui::Components
