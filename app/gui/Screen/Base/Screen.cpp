/*
 * Shows and hides a screen by switching its canvas, and the scaler if there is one, then notifies
 * the listeners. No separate flag is kept: IsDisplay reads the canvas itself. Listeners are told
 * after the switch, so one that asks IsDisplay gets the new state.
 */
#include "app/gui/Screen/Base/Screen.h"

#include "app/gui/Screen/Interface/IScreenListener.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Gui::Screen::Base {

void Screen::OnCreate() {
    // Bypasses HideCanvas, so that no listener is told of a hide at creation.
    if (hideAtCreation) SetCanvasEnabled(false);
}

bool Screen::IsDisplay() const {
    const Engine::Canvas* canvas = GetCanvas();
    return canvas && canvas->IsEnabled();
}

void Screen::AddScreenListener(Interface::IScreenListener& listener) { _screenListeners.Add(listener); }

void Screen::RemoveScreenListener(Interface::IScreenListener& listener) { _screenListeners.Remove(listener); }

void Screen::SetSortingOrder(int order) {
    if (Engine::Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(order);
}

void Screen::Display(bool display) {
    if (display)
        DisplayCanvas();
    else
        HideCanvas();
}

void Screen::SetupAndDisplay(const std::any&) {}

void Screen::RefreshGui() {}

void Screen::DisplayCanvas() {
    if (!GetCanvas()) {
        Engine::Log::Error("Screen \"" + key + "\" has no canvas to display");
        return;
    }
    SetCanvasEnabled(true);
    _screenListeners.ForEach([this](Interface::IScreenListener& l) { l.OnDisplay(*this); });
}

void Screen::HideCanvas() {
    // Also covers a missing canvas, which counts as not displayed.
    if (!IsDisplay()) return;
    SetCanvasEnabled(false);
    _screenListeners.ForEach([this](Interface::IScreenListener& l) { l.OnHide(*this); });
}

Engine::Canvas* Screen::GetCanvas() const {
    // Looked up on first use, and again if the cached component is gone.
    if (!_canvas) _canvas = GetComponent<Engine::Canvas>();
    return _canvas.Get();
}

Engine::CanvasScaler* Screen::GetCanvasScaler() const {
    if (!_canvasScaler) _canvasScaler = GetComponent<Engine::CanvasScaler>();
    return _canvasScaler.Get();
}

void Screen::SetCanvasEnabled(bool enabled) {
    if (Engine::Canvas* canvas = GetCanvas()) canvas->SetEnabled(enabled);
    if (Engine::CanvasScaler* scaler = GetCanvasScaler()) scaler->SetEnabled(enabled);
}

} // namespace Gui::Screen::Base
