/*
 * Switches a section between two heights measured when it is created. A header click goes through
 * OnHeaderClick to OpenAccordion or CloseAccordion, which set the flag, raise their event and
 * leave the resizing to SizeTo. A body that changes its size later needs RecalculateSize before
 * the next opening or closing.
 */
#include "app/gui/Components/GuiAccordion.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Gui::Components {

void GuiAccordion::OnCreate() {
    _rectTransform = Engine::RectTransform::Of(GetSceneObject());
    RecalculateSize();
    if (headerButton)
        Extensions::ButtonExtensions::SetOnClickListener(*headerButton, [this] { OnHeaderClick(); });
}

void GuiAccordion::RecalculateSize() {
    const Engine::RectTransform* header =
        headerButton ? Engine::RectTransform::Of(headerButton->GetSceneObject()) : nullptr;
    _closeHeight = header ? header->GetSize().y : 0;
    // A header of 40 and a body of 120 give 40 closed and 160 open; a missing part counts as 0.
    _openHeight = _closeHeight + (body ? body->GetSize().y : 0);
}

void GuiAccordion::OnHeaderClick() {
    if (_isOpen)
        CloseAccordion(true);
    else
        OpenAccordion(true);
}

void GuiAccordion::OpenAccordion(bool animate) {
    _isOpen = true;
    // Raised after the flag is set, so listeners already see this accordion as open.
    onOpen.Invoke(*this);
    SizeTo(_openHeight, OpenIconAngle, animate);
}

void GuiAccordion::CloseAccordion(bool animate) {
    _isOpen = false;
    onClose.Invoke(*this);
    SizeTo(_closeHeight, 0, animate);
}

// Without animation the icon keeps its rotation, so the first frame's closing leaves it as authored.
void GuiAccordion::SizeTo(float height, float iconAngle, bool animate) {
    if (!_rectTransform) return;
    // A click halfway through a movement ends the old tweens, which would otherwise pull towards
    // the opposite height and angle.
    _sizeTween.Kill();
    _iconTween.Kill();
    if (!animate) {
        _rectTransform->SetSizeAlong(Engine::Axis::Vertical, height);
        return;
    }
    // The current width is passed along so that only the height changes.
    _sizeTween =
        Engine::UiTweens::Size(*_rectTransform, {_rectTransform->GetSizeDelta().x, height}, SizeSeconds);
    if (iconToRotate)
        _iconTween = Engine::TransformTweens::LocalRotation(*iconToRotate, {0, 0, iconAngle}, IconSeconds);
}

} // namespace Gui::Components
