#pragma once
#include <string>

namespace Engine {
class SceneObject;
}

namespace Gui::Screen::Interface {

class IScreenListener;

// A page of the app: a canvas shown or hidden as a whole, found by its key.
class IScreen {
public:
    virtual ~IScreen() = default;

    virtual std::string GetKey() const = 0;
    virtual bool IsDisplay() const = 0;
    virtual void Display(bool display) = 0;
    virtual void AddScreenListener(IScreenListener& listener) = 0;
    virtual void RemoveScreenListener(IScreenListener& listener) = 0;
    virtual Engine::SceneObject& GetSceneObject() const = 0;
    virtual void SetSortingOrder(int order) = 0;
};

} // namespace Gui::Screen::Interface
