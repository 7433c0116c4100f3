#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/gui/Builders/Interfaces/IBuilder.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Gui::Components {
class DownloadableImage;
}

namespace Pictos {
class MealPicto;
}

namespace Builders {

// The panel shown over the camera when cloud recognition names a bottle's label: the wine's name,
// producer, vintage, keeping time, critic's rating and meals, with a button to its full sheet.
class WineArPanelBuilder
    : public Engine::Component,
      public Gui::Builders::Interfaces::IBuilder<std::shared_ptr<API::Interfaces::IWineObject>> {
public:
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;
    static constexpr float DimmedAlpha = 0.25f;

    Engine::Text* wineTitle = nullptr;
    Engine::Text* wineDescription = nullptr;
    // Vintage, keeping time and rating; each text's parent is its row.
    std::vector<Engine::Text*> specTexts;
    Gui::Components::DownloadableImage* topRightImage = nullptr;
    Engine::SceneObject* mealPictosContainer = nullptr;
    Engine::Button* viewMoreButton = nullptr;

    WinePtr GetObject() const override { return _wine; }
    void Setup(WinePtr obj) override;
    void Clear() override;
    void RefreshGui() override;
    Engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }
    void OnViewMoreButtonClick();

protected:
    void OnCreate() override;

private:
    // Shows a spec row with its text, or hides it.
    void SetSpec(std::size_t index, const std::string& text, bool shown);

    WinePtr _wine;
    std::vector<Pictos::MealPicto*> _mealPictos;
};

} // namespace Builders
