/*
 * Declares a list item whose whole content is one shared sprite. Setup stores the sprite and
 * RefreshGui hands it to the image, so a refresh can be repeated at no risk to the stored value.
 */
#pragma once
#include "app/gui/Builders/Interfaces/IBuilder.h"
#include "engine/core/Component.h"
#include "engine/image/Sprite.h"

#include <memory>

namespace Engine {
class Image;
}

namespace Gui::Builders::Components {

// A picture item: shows its picture in the image of its object.
class SpriteBuilder : public Engine::Component, public Interfaces::IBuilder<std::shared_ptr<Engine::Sprite>> {
public:
    std::shared_ptr<Engine::Sprite> GetObject() const override { return _sprite; }
    void Setup(std::shared_ptr<Engine::Sprite> obj) override;
    void Clear() override;
    void RefreshGui() override;
    Engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }

private:
    Engine::Image& GetImage();

    // Filled by GetImage, so reach the image through that method and not through this field.
    Engine::WeakRef<Engine::Image> _image;
    std::shared_ptr<Engine::Sprite> _sprite;
};

} // namespace Gui::Builders::Components
