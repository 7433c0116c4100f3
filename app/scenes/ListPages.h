#pragma once
#include <string>

namespace Engine {
class SceneObject;
}

namespace AppScenes {

// The plain pages of the user's lists: the favourites backup pages and the shop redirection.
class ListPages {
public:
    // Builds the plain screen of the page `key` on `root` when it is one of the lists' own; false otherwise.
    static bool Fill(const std::string& key, Engine::SceneObject& root, Engine::SceneObject& container);
};

} // namespace AppScenes
