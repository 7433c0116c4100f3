#pragma once

namespace Engine {
class SceneObject;
}

namespace AppScenes {

// The looks of the favourites backup pages: the code to obtain, and the code to type.
class FavoritesBackupView {
public:
    static void Export(Engine::SceneObject& root, Engine::SceneObject& container);
    static void Import(Engine::SceneObject& root, Engine::SceneObject& container);
};

} // namespace AppScenes
