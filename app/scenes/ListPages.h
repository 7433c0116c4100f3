#pragma once
#include <string>

namespace Engine {
class SceneObject;
}

namespace AppScenes {

// The pages of the user's lists: the favourites backup pages and the shop redirection (plain screens),
// and the entries of the favourites tab and the cart page.
class ListPages {
public:
    // Builds the plain screen of the page `key` on `root` when it is one of the lists' own; false otherwise.
    static bool Fill(const std::string& key, Engine::SceneObject& root, Engine::SceneObject& container);
    // Adds the lists' entries to the page `key` when it has some.
    static void AddEntries(const std::string& key, Engine::SceneObject& container);
};

} // namespace AppScenes
