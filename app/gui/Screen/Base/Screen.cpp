#include "app/gui/Screen/Base/Screen.h"

#include "app/gui/Screen/Interface/IScreenListener.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace Gui::Screen::Base {

void Screen::OnCreate() {
    if (hideAtCreation) SetCanvasEnabled(false);
}

bool Screen::IsDisplay() const {
    const Engine::Canvas* canvas = GetCanvas();
    return canvas && canvas->IsEnabled();
}

void Screen::AddScreenListener(Interface::IScreenListener& listener) { _screenListeners.push_back(&listener); }

void Screen::RemoveScreenListener(Interface::IScreenListener& listener) {
    auto it = std::find(_screenListeners.begin(), _screenListeners.end(), &listener);
    if (it != _screenListeners.end()) _screenListeners.erase(it);
}

void Screen::SetSortingOrder(int order) {
    if (Engine::Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(order);
}

void Screen::Display(bool display) {
    if (display) DisplayCanvas();
    else HideCanvas();
}

void Screen::SetupAndDisplay(const std::any&) {}

void Screen::RefreshGui() {}

void Screen::DisplayCanvas() {
    if (!GetCanvas()) {
        Engine::Log::Error("Screen \"" + key + "\" has no canvas to display");
        return;
    }
    SetCanvasEnabled(true);
    NotifyListeners([this](Interface::IScreenListener& l) { l.OnDisplay(*this); });
}

void Screen::HideCanvas() {
    if (!IsDisplay()) return;
    SetCanvasEnabled(false);
    NotifyListeners([this](Interface::IScreenListener& l) { l.OnHide(*this); });
}

Engine::Canvas* Screen::GetCanvas() const {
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

// Over a copy, so that a listener may leave the list while it is told.
template <class F> void Screen::NotifyListeners(F notify) {
    const std::vector<Interface::IScreenListener*> listeners = _screenListeners;
    for (Interface::IScreenListener* listener : listeners) notify(*listener);
}

} // namespace Gui::Screen::Base
