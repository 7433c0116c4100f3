/*
 * Declares a view that holds at most one tutorial page and redraws its widgets from it. An empty
 * Page stands for the cleared view; Setup() and Clear() switch between the two, each ending in
 * RefreshGui().
 */
#pragma once
#include "app/gui/Builders/Interfaces/IBuilder.h"
#include "app/gui/Tutorial/Data/Base/TutorialPart.h"
#include "engine/core/Component.h"

#include <optional>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Tutorial::Gui {

// Shows one tutorial page: its picture, title, message and the label of the forward button.
class TutorialContainerBuilder
    : public Engine::Component,
      public ::Gui::Builders::Interfaces::IBuilder<std::optional<Data::Base::TutorialPart>> {
public:
    using Page = std::optional<Data::Base::TutorialPart>;
    // The forward button's label while no page is set.
    static constexpr const char* DefaultButtonText = "Suivant";

    Engine::WeakRef<Engine::Image> illustrationImage;
    Engine::WeakRef<Engine::Text> titleText;
    Engine::WeakRef<Engine::Text> messageText;
    Engine::WeakRef<Engine::Text> buttonText;

    // Returns a copy, so changing it leaves the shown page alone.
    Page GetObject() const override { return _currentTutorialPart; }
    void Setup(Page obj) override;
    void Clear() override;
    void RefreshGui() override;
    // Answers the interface's call with the component's own scene object.
    Engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }

    void ClearGui();
    void SetupIllustration();
    void SetupTitle();
    void SetupMessage();
    void SetupButtonText();

private:
    Page _currentTutorialPart;
};

} // namespace Tutorial::Gui
