#pragma once
#include <vector>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Gui::Screen::Base {
class AnimatedScreen;
}

namespace AppScenes {

// The screens of the main scene, one per key, each a titled page in the app's look until its own content
// is built. Tab screens sit in the content area between the header and the tab bar; the gates and the
// loading screen cover the whole window, above everything else.
class PageScreens {
public:
    // Drawing orders: the tab screens take 5 while selected; sheets open over them, the gates and the
    // loading screen above all pages (the toasts are above everything).
    static constexpr int SheetOrder = 7;
    static constexpr int GateOrder = 20;
    static constexpr int LoadingOrder = 30;

    // A tab page, a sheet over the tabs, a dialog (a card over the dimmed app) or a full-screen page.
    enum class Kind { Tab, Sheet, Dialog, FullScreen };
    struct Page {
        const char* key;
        const char* title;
        const char* subtitle;
        int sortingOrder;
        bool fullScreen;
        Kind kind = Kind::Tab;
    };

    // Adds the page's screen component to its root object.
    using ScreenMaker = Gui::Screen::Base::AnimatedScreen& (*)(Engine::SceneObject& root);

    static const std::vector<Page>& Pages();
    static void BuildAll(Engine::Scene& scene);
    // The page's root object; its content goes in the child "Container". A page without a title has no
    // title or subtitle labels.
    static Engine::SceneObject& Build(Engine::Scene& scene, const Page& page,
                                      ScreenMaker makeScreen = nullptr);
};

} // namespace AppScenes
