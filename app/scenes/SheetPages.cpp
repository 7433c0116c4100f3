#include "app/scenes/SheetPages.h"

#include "app/scenes/TastingView.h"
#include "app/scenes/WineSheetView.h"
#include "app/screens/Tasting/TastingScreen.h"
#include "app/screens/WineSheet/WineScreen.h"
#include "engine/core/SceneObject.h"

namespace AppScenes {

Gui::Screen::Base::AnimatedScreen& SheetPages::AddScreen(const std::string& key, Engine::SceneObject& root,
                                                         Engine::SceneObject& container) {
    if (key == "Wine") return WineSheetView::Build(root, container);
    if (key == "Tasting") return TastingView::Build(root, container);
    return root.AddComponent<Gui::Screen::Base::AnimatedScreen>();
}

} // namespace AppScenes
