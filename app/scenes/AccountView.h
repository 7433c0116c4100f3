#pragma once

#include "app/scenes/PageScreens.h"

#include <vector>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace AppScenes {

// The account tab's menu and the pages it opens that are the user's own: the scan history, the rating
// dialog and the app's About page, in the app's look; and the managers of the history and the ratings.
class AccountView {
public:
    static void Build(Engine::Scene& scene);
    static void BuildManagers(Engine::SceneObject& managers);
    // The pages built here, for what walks every page.
    static const std::vector<PageScreens::Page>& Pages();
};

} // namespace AppScenes
