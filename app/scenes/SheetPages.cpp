/*
 * Picks how a page is built by comparing its key with four fixed strings, and hands back the
 * resulting screen through one base type, so the caller needs no knowledge of the concrete
 * classes.
 */
#include "app/scenes/SheetPages.h"

#include "app/scenes/ListScreensView.h"
#include "app/scenes/TastingView.h"
#include "app/scenes/WineSheetView.h"
#include "app/screens/Tasting/TastingScreen.h"
#include "app/screens/WineSheet/WineScreen.h"
#include "engine/core/SceneObject.h"

namespace AppScenes {

Gui::Screen::Base::AnimatedScreen& SheetPages::AddScreen(const PageScreens::Page& page,
                                                         Engine::SceneObject& root,
                                                         Engine::SceneObject& container) {
    const std::string_view key = page.key;
    if (key == "Wine") return WineSheetView::Build(root, container);
    if (key == "Tasting") return TastingView::Build(root, container);
    if (key == "Favorites") return ListScreensView::Favorites(root, container);
    if (key == "Cart") return ListScreensView::Cart(root, container, page.sortingOrder);
    // A key that matches none of the four, in spelling or in case, leaves `container` untouched
    // and gets just the base screen.
    return root.AddComponent<Gui::Screen::Base::AnimatedScreen>();
}

} // namespace AppScenes
