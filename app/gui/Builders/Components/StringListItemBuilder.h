/*
 * Declares a list item that holds one string, draws it in a label and passes it to click
 * listeners. The click is bound once on creation, while Setup may run many times with new values.
 * Listeners belong to the item and not to the value, so they outlive both Setup and Clear.
 */
#pragma once
#include "app/gui/Builders/Interfaces/IBuilder.h"
#include "app/gui/Helpers/ClickAction.h"
#include "app/gui/Interfaces/IOnClickHandler.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Gui::Builders::Components {

// A text item (a search suggestion, a past search); a click reports its text.
class StringListItemBuilder : public Engine::Component,
                              public Interfaces::IBuilder<std::string>,
                              public Gui::Interfaces::IOnClickHandler<std::string> {
public:
    // May stay null: the item then shows nothing but still reports its value.
    Engine::Text* textRef = nullptr;

    std::string GetObject() const override { return _currentValue; }
    void Setup(std::string value) override;
    void Clear() override { _currentValue.clear(); }
    void RefreshGui() override;
    Engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }
    void AddOnClickListener(std::function<void(std::string)> onClickAction,
                            bool removeAllListeners) override {
        // With removeAllListeners set, the new listener is meant to replace the earlier ones.
        _onClickEvent.Add(std::move(onClickAction), removeAllListeners);
    }

protected:
    void OnCreate() override;

private:
    std::string _currentValue;
    Engine::WeakRef<Engine::Button> _button;
    Gui::Helpers::ClickAction<std::string> _onClickEvent;
};

} // namespace Gui::Builders::Components
