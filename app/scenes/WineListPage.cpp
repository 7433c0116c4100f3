#include "app/scenes/WineListPage.h"

#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/scenes/Columns.h"
#include "app/scenes/ListItemViews.h"
#include "app/scenes/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace AppScenes {

using Engine::RectTransform;
using Engine::SceneObject;

Gui::Components::List::Custom::WineGuiList& WineListPage::List(SceneObject& container, float top,
                                                               float bottom) {
    auto& scroll = Columns::Column(container, top, Theme::Space(2));
    SceneObject& view = scroll.GetSceneObject();
    // Over the page's background, under what the page adds after it.
    view.SetSiblingIndex(1);
    auto& viewRect = *RectTransform::Of(view);
    viewRect.SetSizeDelta({0, -top - bottom});
    viewRect.SetAnchoredPosition({0, (bottom - top) / 2});
    SceneObject& content = scroll.GetContent()->GetSceneObject();
    // Rows are cards: inset by the page margins, as the home page's.
    content.GetComponent<Engine::VerticalLayoutGroup>()->SetPadding(
        {Widgets::Margin, Widgets::Margin, Theme::Space(3), Theme::Space(6)});
    // The list takes its template before it comes to life, so that its pool is made of rows.
    content.SetActive(false);
    auto& list = content.AddComponent<Gui::Components::List::Custom::WineGuiList>();
    list.itemTemplate = ListItemViews::WineRowItem();
    content.SetActive(true);
    return list;
}

SceneObject& WineListPage::Empty(SceneObject& container, float top, const char* icon, const char* title,
                                 const char* text) {
    SceneObject& empty = Widgets::Box(container, "Empty", top, 0, Theme::Space(40));
    Widgets::Label(empty, "Icon", icon, {Theme::IconFamily, Theme::IconSize * 2, Theme::Burgundy}, 0,
                   Theme::Space(18));
    Widgets::Label(empty, "Title", title, {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal},
                   Theme::Space(19), Theme::Space(7));
    Widgets::Label(empty, "Text", text, {Theme::TextFamily, Theme::CaptionSize, Theme::Muted},
                   Theme::Space(27), Theme::Space(12));
    empty.SetActive(false);
    return empty;
}

} // namespace AppScenes
