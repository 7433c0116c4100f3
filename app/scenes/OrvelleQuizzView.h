#pragma once
#include "engine/core/Template.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace AppScenes {

// The taste quiz's page: progress dots, the question, the three answer panels, the navigation buttons and
// the result panel (loading, list, error), in the app's look.
class OrvelleQuizzView {
public:
    static constexpr const char* Key = "OrvelleQuizz";

    // Adds the quiz to the page of that key (its `container` below the page title) and its screen to `root`;
    // false for any other key.
    static bool Fill(const std::string& key, Engine::SceneObject& root, Engine::SceneObject& container);
    // A wine row of the result list, with the wine's match rating under its details.
    static Engine::Template RecoWineRowItem();
};

} // namespace AppScenes
