/*
 * Shows a sprite in the object's image, which is looked up on first use.
 */
#include "app/gui/Builders/Components/SpriteBuilder.h"

#include "engine/ui/Image.h"

namespace Gui::Builders::Components {

Engine::Image& SpriteBuilder::GetImage() {
    if (!_image) {
        Engine::Image* image = GetComponent<Engine::Image>();
        // An object without an image gets one here; the weak reference then spares later calls the
        // lookup.
        _image = image ? image : &Component::GetSceneObject().AddComponent<Engine::Image>();
    }
    return *_image.Get();
}

void SpriteBuilder::Setup(std::shared_ptr<Engine::Sprite> obj) {
    _sprite = std::move(obj);
    RefreshGui();
}

void SpriteBuilder::RefreshGui() { GetImage().SetSprite(_sprite); }

void SpriteBuilder::Clear() {
    _sprite = nullptr;
    GetImage().SetSprite(nullptr);
}

} // namespace Gui::Builders::Components
