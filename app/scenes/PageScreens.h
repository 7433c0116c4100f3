#pragma once
#include <vector>

namespace Engine {
class Scene;
}

namespace AppScenes {

// The screens of the main scene, one per key, each a titled page in the app's look until its own content
// is built. Tab screens sit in the content area between the header and the tab bar; the gates and the
// loading screen cover the whole window, above everything else.
class PageScreens {
public:
    struct Page {
        const char* key;
        const char* title;
        const char* subtitle;
        int sortingOrder;
        bool fullScreen;
    };

    static const std::vector<Page>& Pages();
    static void BuildAll(Engine::Scene& scene);
    static void Build(Engine::Scene& scene, const Page& page);
};

} // namespace AppScenes
