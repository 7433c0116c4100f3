#pragma once
#include "app/gui/Screen/Interface/IScreen.h"
#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"

#include <any>
#include <string>

namespace Engine {
class Canvas;
class CanvasScaler;
} // namespace Engine

namespace Gui::Screen::Base {

// A screen is displayed exactly when the canvas on its own object is enabled.
class Screen : public Engine::Component, public Interface::IScreen {
public:
    std::string key;
    bool hideAtCreation = true;

    std::string GetKey() const override { return key; }
    bool IsDisplay() const override;
    void AddScreenListener(Interface::IScreenListener& listener) override;
    void RemoveScreenListener(Interface::IScreenListener& listener) override;
    Engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }
    void SetSortingOrder(int order) override;
    void Display(bool display) override;
    // For screens that show a model; nothing here.
    virtual void SetupAndDisplay(const std::any& obj);
    virtual void RefreshGui();

    // Enables the canvas and tells every listener, even when it was already shown.
    void DisplayCanvas();
    // Disables the canvas and tells every listener, unless it was already hidden.
    void HideCanvas();
    Engine::Canvas* GetCanvas() const;
    Engine::CanvasScaler* GetCanvasScaler() const;

protected:
    void OnCreate() override;

private:
    void SetCanvasEnabled(bool enabled);

    mutable Engine::WeakRef<Engine::Canvas> _canvas;
    mutable Engine::WeakRef<Engine::CanvasScaler> _canvasScaler;
    Engine::ListenerList<Interface::IScreenListener> _screenListeners;
};

} // namespace Gui::Screen::Base
