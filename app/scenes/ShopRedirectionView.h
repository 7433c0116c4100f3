#pragma once

namespace Engine {
class SceneObject;
}

namespace AppScenes {

// The look of the page shown while the cart goes to the reservation site.
class ShopRedirectionView {
public:
    static void Build(Engine::SceneObject& root, Engine::SceneObject& container);
};

} // namespace AppScenes
