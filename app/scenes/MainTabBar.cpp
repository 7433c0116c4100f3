/*
 * Builds the bottom tab bar from a fixed table: equal cells, each with an icon above a title, plus
 * one marker for the selected tab. Every cell carries a TabBarItem holding its screen's key, and
 * handlers on the item's selected and deselected events recolour its texts. The controller is
 * added last, on the object that holds the cells, and is given the marker; the caller gets the
 * controller back.
 */
#include "app/scenes/MainTabBar.h"

#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Gui::Components::TabBar::TabBarItem;

struct ItemData {
    const char* title;
    const char* key;
    const char* icon;
};

// The order here is the order from left to right, and the number of entries sets the width of a
// cell. A key serves both as the screen key and as the start of the object's name.
constexpr std::array<ItemData, 5> Items{{
    {"Accueil", MainTabBar::HomeKey, "home"},
    {"Recherche", MainTabBar::SearchKey, "search"},
    {"Scanner", MainTabBar::ScanKey, "qr_code_scanner"},
    {"Favoris", MainTabBar::FavoritesKey, "favorite"},
    {"Compte", MainTabBar::AccountKey, "person"},
}};

constexpr float MarkerWidth = Theme::Grid * 14;
constexpr float MarkerHeight = Theme::Grid * 1;

// Grey until its tab is selected.
Theme::TextStyle ItemStyle(const char* family, float size) {
    return {family, size, Theme::Muted, Engine::Alignment::MiddleCenter, Theme::Lines::One};
}

void BuildItem(SceneObject& tabs, std::size_t index, const ItemData& data) {
    const float share = 1.0f / static_cast<float>(Items.size());
    SceneObject& o = RectTransform::CreateObject(std::string(data.key) + "Tab", &tabs);
    RectTransform& rect = *RectTransform::Of(o);
    // Each cell takes an equal fraction of the bar through its anchors alone: with five items the
    // share is 0.2, so index 2 spans 0.4 to 0.6. The zero size delta keeps the cell exactly within
    // them at any width.
    rect.SetAnchors({share * static_cast<float>(index), 0}, {share * static_cast<float>(index + 1), 1});
    rect.SetSizeDelta({0, 0});
    // The whole cell takes the touch.
    o.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());

    SceneObject& iconObject = RectTransform::CreateObject("Icon", &o);
    RectTransform& iconRect = *RectTransform::Of(iconObject);
    // The icon hangs from the cell's top edge and the title further down stands on its bottom
    // edge, so a change of the bar's height alters only the gap between them.
    iconRect.SetAnchors({0, 1}, {1, 1});
    iconRect.SetPivot({0.5f, 1});
    iconRect.SetAnchoredPosition({0, -Theme::Space(3)});
    iconRect.SetSizeDelta({0, Theme::Space(9)});
    Engine::Text& icon = Widgets::Label(iconObject, data.icon, ItemStyle(Theme::IconFamily, Theme::IconSize));

    SceneObject& titleObject = RectTransform::CreateObject("Title", &o);
    RectTransform& titleRect = *RectTransform::Of(titleObject);
    titleRect.SetAnchors({0, 0}, {1, 0});
    titleRect.SetPivot({0.5f, 0});
    titleRect.SetAnchoredPosition({0, Theme::Space(4)});
    titleRect.SetSizeDelta({0, Theme::Space(5)});
    Engine::Text& title =
        Widgets::Label(titleObject, data.title, ItemStyle(Theme::TextFamily, Theme::SmallSize));

    auto& item = o.AddComponent<TabBarItem>();
    item.relatedScreenKey = data.key;
    item.icon = &iconRect;
    item.title = &title;
    // The handlers outlive this call, yet the captures stay valid: they refer to the Text
    // components themselves, which belong to children of the item's own object.
    item.OnSelected.Add(item, [&icon, &title] {
        icon.SetColor(Theme::Burgundy);
        title.SetColor(Theme::Burgundy);
        title.SetFont(Theme::SemiboldFamily);
    });
    // Restores the colour and font that ItemStyle gave at the start; if those change, this has to
    // follow, or a tab would look different after its first deselection.
    item.OnDeselected.Add(item, [&icon, &title] {
        icon.SetColor(Theme::Muted);
        title.SetColor(Theme::Muted);
        title.SetFont(Theme::TextFamily);
    });
}

} // namespace

Gui::Components::TabBar::TabBarController& MainTabBar::Build(SceneObject& bar) {
    SceneObject& tabs = RectTransform::CreateObject("TabBar", &bar);
    RectTransform::Of(tabs)->Stretch();
    for (std::size_t i = 0; i < Items.size(); ++i) BuildItem(tabs, i, Items[i]);

    SceneObject& marker = RectTransform::CreateObject("SelectionBorder", &tabs);
    RectTransform& markerRect = *RectTransform::Of(marker);
    markerRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    markerRect.SetPivot({0.5f, 0});
    markerRect.SetAnchoredPosition({0, Theme::Space(1)});
    markerRect.SetSizeDelta({MarkerWidth, MarkerHeight});
    auto& markerImage = marker.AddComponent<Engine::Image>();
    markerImage.SetColor(Theme::Burgundy);
    // The marker is only decoration and must not catch touches meant for the cell it overlaps.
    markerImage.SetRaycastTarget(false);
    // A radius of half the height rounds the marker's ends fully.
    marker.AddComponent<Engine::ImageShape>().SetCornerRadius(MarkerHeight / 2);

    auto& controller = tabs.AddComponent<Gui::Components::TabBar::TabBarController>();
    controller.selectionBorder = &markerRect;
    return controller;
}

} // namespace AppScenes
