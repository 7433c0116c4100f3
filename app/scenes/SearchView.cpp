/*
 * Builds the object tree of the search tab and wires it to its SearchScreen. Build adds the screen
 * to the root, then creates the idle page, the search module and the filter panel inside the
 * container. The builders store pointers to what they make in the screen, the module, the filter
 * manager and their helper components, which is how those reach their widgets. Control comes back
 * through button callbacks, which ask the screen to open or close the module and the filters, or
 * the manager to reset or apply them. The builders create overlapping siblings in a deliberate
 * order, so moving a call can change what covers what.
 */
#include "app/scenes/SearchView.h"

#include "app/content/SearchFilterContent.h"
#include "app/gui/Components/List/ContainSearchList.h"
#include "app/gui/Components/List/Custom/StringGuiList.h"
#include "app/gui/Components/List/ScrollIndexWineCallback.h"
#include "app/scenes/Columns.h"
#include "app/scenes/ListItemViews.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "app/screens/Search/CustomSearchModule.h"
#include "app/screens/Search/Filters/DoubleSlider.h"
#include "app/screens/Search/Filters/SearchFilterManager.h"
#include "app/screens/Search/Filters/ToggleChip.h"
#include "app/screens/Search/SearchInputField.h"
#include "app/screens/Search/SearchScreen.h"
#include "engine/core/Log.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Gui::Components::List::Custom::StringGuiList;

constexpr float Pad = Widgets::Margin;
// Side of the square that takes the taps of an icon button. The width of the search field and the
// insets of its text are derived from it, so a change here moves them too.
constexpr float IconButton = Theme::Space(12);

// Fills the parent except for a strip of `top` above and `bottom` below. The anchors span the
// parent, so the size delta takes both strips off the height and the position moves the centre by
// half their difference. With top 144 and bottom 0 the height loses 144 and the centre drops by
// 72: the top edge comes down by 144 and the bottom edge stays.
SceneObject& Stretched(const char* name, SceneObject& parent, float top = 0, float bottom = 0) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    auto& rect = *RectTransform::Of(o);
    rect.Stretch();
    rect.SetSizeDelta({0, -(top + bottom)});
    rect.SetAnchoredPosition({0, (bottom - top) / 2});
    return o;
}

// A box `width` x `height` whose top-left corner is `left`, `top` inside the parent's top-left corner.
SceneObject& At(const char* name, SceneObject& parent, float left, float top, float width, float height) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    auto& rect = *RectTransform::Of(o);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({width, height});
    // The y axis points up, so a distance down from the top edge is negative.
    rect.SetAnchoredPosition({left, -top});
    return o;
}

// The button is a clear square that takes the taps, with the icon as a stretched child label: the
// icon font turns the ligature's name into a glyph. No action is attached here; the caller wires
// the returned button or hands it to a component.
Engine::Button& IconButtonAt(SceneObject& parent, const char* name, const char* ligature, float left,
                             float top, Engine::Color ink) {
    SceneObject& o = At(name, parent, left, top, IconButton, IconButton);
    o.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    auto& button = o.AddComponent<Engine::Button>();
    SceneObject& icon = Stretched("Icon", o);
    Widgets::Label(
        icon, ligature,
        {Theme::IconFamily, Theme::IconSize, ink, Engine::Alignment::MiddleCenter, Theme::Lines::One});
    return button;
}

// A label that fills the parent's height and keeps `left` and `right` free at the sides. The
// position is half the difference of the insets: with left 56 and right 16 the width shrinks by 72
// and the centre moves 20 to the right, so the text starts 56 in and ends 16 before the edge.
Engine::Text& TextIn(SceneObject& parent, const char* name, const char* text, const Theme::TextStyle& style,
                     float left, float right) {
    SceneObject& o = Stretched(name, parent);
    auto& rect = *RectTransform::Of(o);
    rect.SetSizeDelta({-(left + right), 0});
    rect.SetAnchoredPosition({(left - right) / 2, 0});
    return Widgets::Label(o, text, style);
}

// The idle page: what the tab shows before a search is opened.
SceneObject& Entry(SceneObject& container, Gui::Screen::MainScene::SearchScreen& screen) {
    SceneObject& entry = Stretched("Entry", container);
    SceneObject& field = Widgets::Box(entry, "EntryField", Theme::Space(40), 0, SearchView::BarHeight);
    Widgets::Style(field, Theme::Card);
    // The field looks like an input but is a button: a tap opens the module, which holds the real
    // input field. The callback keeps a reference to the screen, so the screen has to live as long
    // as the button can be clicked.
    field.AddComponent<Engine::Button>().OnClick().Add(screen, [&screen] { screen.DisplaySearchModule(); });
    TextIn(field, "Icon", "search",
           {Theme::IconFamily, Theme::IconSize, Theme::Burgundy, Engine::Alignment::MiddleLeft,
            Theme::Lines::One},
           Theme::Space(4), 0);
    TextIn(field, "Prompt", "Un vin, un domaine, une appellation…",
           {Theme::TextFamily, Theme::BodySize, Theme::Muted, Engine::Alignment::MiddleLeft,
            Theme::Lines::Ellipsis},
           Theme::Space(14), Theme::Space(4));
    Widgets::Button(entry, "Filters", "Filtres et prix", Theme::SecondaryButton, Theme::Burgundy,
                    Theme::Space(62), Theme::Space(60))
        .OnClick()
        .Add(screen, [&screen] { screen.DisplayFilters(); });
    Widgets::Label(entry, "Hint",
                   "Les accents sont facultatifs : « cote du rhone » trouve aussi les Côtes-du-Rhône.",
                   {Theme::TextFamily, Theme::CaptionSize, Theme::Muted}, Theme::Space(84), Theme::Space(12));
    return entry;
}

// The text field of the module's bar, with its search and clear buttons inside.
Modules::SearchModule::Scripts::Components::SearchInputField&
Field(SceneObject& bar, Gui::Screen::MainScene::SearchScreen& screen) {
    SceneObject& field = Stretched("Field", bar);
    auto& rect = *RectTransform::Of(field);
    // The field is centred in the bar, so the width it gives up is shared equally: one icon button
    // and twice Pad on either side, room for the back button on the left and the filter button on
    // the right.
    rect.SetSizeDelta({-(2 * IconButton + 4 * Pad), -Theme::Space(4)});
    rect.SetAnchoredPosition({0, 0});
    Widgets::Style(field, Theme::Card);
    auto& input = field.AddComponent<Engine::InputField>();
    input.SetCaretColor(Theme::Burgundy);
    // The screen gets the engine's input field itself, while the SearchInputField wrapper on the
    // same object is what this function returns.
    screen.searchInputField = &input;
    auto& wrapper = field.AddComponent<Modules::SearchModule::Scripts::Components::SearchInputField>();
    // The prompt goes to the wrapper as a string; the placeholder text below is created empty and
    // is also handed to the wrapper.
    wrapper.placeHolderInstructions = "Rechercher un vin";
    const Theme::TextStyle line{Theme::TextFamily, Theme::BodySize, Theme::Charcoal,
                                Engine::Alignment::MiddleLeft, Theme::Lines::One};
    // The placeholder takes its font, size, alignment and line rule from `line` and differs in ink
    // only, so it sits exactly where the typed text appears. Both labels stay one IconButton away
    // from either edge, clear of the search and clear buttons.
    Engine::Text& placeholder =
        TextIn(field, "Placeholder", "", {line.family, line.size, Theme::Muted, line.alignment, line.lines},
               IconButton, IconButton);
    Engine::Text& text = TextIn(field, "Text", "", line, IconButton, IconButton);
    // A query longer than the field is cut at its edge instead of running under the clear button.
    text.SetHorizontalOverflow(Engine::Text::Overflow::Truncate);
    input.SetPlaceholder(&placeholder);
    input.SetTextComponent(&text);
    wrapper.placeHolderText = &placeholder;
    // Top offset that centres a button in the field. The field is Space(4) shorter than the bar,
    // so that is taken off BarHeight first; a change to the field's height above has to be
    // repeated here.
    const float middle = (SearchView::BarHeight - Theme::Space(4) - IconButton) / 2;
    wrapper.searchButton = &IconButtonAt(field, "Search", "search", 0, middle, Theme::Burgundy);
    // At pins to the top-left corner, so the button is created there for its size and then pinned
    // again to the top-right corner. With the pivot on that corner too, x 0 puts its right edge on
    // the field's right edge whatever the width of the field.
    SceneObject& clear = At("Clear", field, 0, middle, IconButton, IconButton);
    auto& clearRect = *RectTransform::Of(clear);
    clearRect.SetAnchors({1, 1}, {1, 1});
    clearRect.SetPivot({1, 1});
    clearRect.SetAnchoredPosition({0, -middle});
    clear.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    wrapper.clearSearchButton = &clear.AddComponent<Engine::Button>();
    Widgets::Label(Stretched("Icon", clear), "close",
                   {Theme::IconFamily, Theme::IconSize * 0.8f, Theme::Muted, Engine::Alignment::MiddleCenter,
                    Theme::Lines::One});
    return wrapper;
}

// A vertical text list that scrolls, for the history and the suggestions.
StringGuiList& TextList(SceneObject& block, float top) {
    // `top` leaves room for a title above the list; the history passes one and the suggestions
    // pass 0.
    SceneObject& view = Stretched("View", block, top);
    view.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    // The clear image and the mask clip the rows to the view without drawing anything themselves.
    view.AddComponent<Engine::Mask>().SetShowMaskGraphic(false);
    SceneObject& content = Columns::ScrolledStack(view, "List", {}, 0);
    auto& list = content.AddComponent<StringGuiList>();
    // Rows are made from this template, so the list starts with no items of its own.
    list.itemTemplate = ListItemViews::TextItem();
    return list;
}

// Fills the results block with two layers: a list that recycles its wine rows, and over it the
// message for a search without matches. The module receives the message block here; the results
// block itself is given to it by the caller.
void Results(SceneObject& block, Modules::SearchModule::Scripts::Custom::CustomSearchModule& module) {
    SceneObject& view = Stretched("View", block);
    view.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    view.AddComponent<Engine::Mask>().SetShowMaskGraphic(false);
    view.AddComponent<Gui::Components::List::ContainSearchList>();
    SceneObject& content = RectTransform::CreateObject("Content", &view);
    auto& rect = *RectTransform::Of(content);
    // The content is pinned to the top edge at full width and starts with no height, so it can
    // only grow downwards from the top of the view.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({0, 0});
    auto& list = view.AddComponent<Engine::RecyclingScrollView>();
    list.SetContent(&rect);
    const Engine::Template row = ListItemViews::WineRowItem();
    // Wraps the ordinary wine row in a new template: the row's own builder runs first, then the
    // cell gains the ScrollIndexWineCallback that the recycling list needs. The lambda holds a
    // copy of `row`, because cells can be built long after this function has returned. The second
    // lambda supplies a RectTransform for the cell's root object.
    list.SetCellTemplate(Engine::Template(
        "WineCell",
        [row](SceneObject& cell) {
            row.GetBuilder()(cell);
            cell.AddComponent<Gui::Components::List::ScrollIndexWineCallback>();
        },
        [] { return std::make_unique<RectTransform>(); }));
    // The height is given up front and comes from the same place as the row's design; a different
    // value would make rows overlap or leave gaps.
    list.SetCellHeight(ListItemViews::RowItemHeight);
    list.SetSpacing(Theme::Space(2));
    list.SetPadding(Theme::Space(2), Theme::Space(2));

    // Created after the view and filled with an opaque cream, so it hides the list when it is
    // active.
    SceneObject& empty = Stretched("NoResult", block);
    empty.AddComponent<Engine::Image>().SetColor(Theme::Cream);
    Widgets::Label(empty, "Icon", "search_off",
                   {Theme::IconFamily, Theme::IconSize * 2, Theme::Divider, Engine::Alignment::MiddleCenter,
                    Theme::Lines::One},
                   Theme::Space(24), Theme::Space(20));
    Widgets::Label(empty, "Message", "Aucun vin ne correspond à votre recherche",
                   {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal}, Theme::Space(48),
                   Theme::Space(12));
    Widgets::Label(empty, "Advice", "Essayez un autre mot, ou retirez un filtre.",
                   {Theme::TextFamily, Theme::CaptionSize, Theme::Muted}, Theme::Space(61), Theme::Space(8));
    // Starts hidden. As a child of the results block it can be seen only while that block is
    // active as well.
    empty.SetActive(false);
    module.noResultContainer = &empty;
}

// Builds the page opened from the idle page: a bar across the top and, under it, four blocks that
// share the same area, for the history, the suggestions, the wait and the results. Each block is
// handed to the module through its own pointer.
void Module(SceneObject& container, Gui::Screen::MainScene::SearchScreen& screen) {
    SceneObject& root = Stretched("SearchModule", container);
    root.AddComponent<Engine::Image>().SetColor(Theme::Cream);
    // Built first so the module finds the field wrapper when it is created.
    SceneObject& bar = Stretched("Bar", root);
    auto& barRect = *RectTransform::Of(bar);
    // Spans the width along the top edge and hangs down from it by BarHeight. The blocks below
    // start at the same BarHeight, so the two have to change together.
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.SetPivot({0.5f, 1});
    barRect.SetSizeDelta({0, SearchView::BarHeight});
    barRect.SetAnchoredPosition({0, 0});
    // Pad / 2 keeps the button off the screen edge, and half the height left over in the bar
    // centres it vertically.
    IconButtonAt(bar, "Back", "arrow_back", Pad / 2, (SearchView::BarHeight - IconButton) / 2,
                 Theme::Burgundy)
        .OnClick()
        .Add(screen, [&screen] { screen.HideSearchModule(); });
    Field(bar, screen);
    SceneObject& filters =
        At("Filters", bar, 0, (SearchView::BarHeight - IconButton) / 2, IconButton, IconButton);
    auto& filtersRect = *RectTransform::Of(filters);
    // Pinned again to the top-right corner, as a mirror image of the back button: same margin,
    // same vertical offset.
    filtersRect.SetAnchors({1, 1}, {1, 1});
    filtersRect.SetPivot({1, 1});
    filtersRect.SetAnchoredPosition({-Pad / 2, -(SearchView::BarHeight - IconButton) / 2});
    filters.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    filters.AddComponent<Engine::Button>().OnClick().Add(screen, [&screen] { screen.DisplayFilters(); });
    Widgets::Label(Stretched("Icon", filters), "tune",
                   {Theme::IconFamily, Theme::IconSize, Theme::Burgundy, Engine::Alignment::MiddleCenter,
                    Theme::Lines::One});

    // Has to stay after the call to Field, since the module looks for the field wrapper at its
    // creation. It must also come before the blocks, which are stored in its members.
    auto& module = root.AddComponent<Modules::SearchModule::Scripts::Custom::CustomSearchModule>();
    screen.searchModule = &module;

    SceneObject& history = Stretched("Historic", root, SearchView::BarHeight);
    Widgets::Label(history, "Title", "Recherches récentes",
                   {Theme::SemiboldFamily, Theme::CaptionSize, Theme::Muted, Engine::Alignment::MiddleLeft},
                   Theme::Space(2), Theme::Space(8));
    // The list starts below the title, which ends at Space(10), so Space(11) leaves a small gap.
    TextList(history, Theme::Space(11));
    module.historicContainer = &history;

    SceneObject& suggestions = Stretched("Suggestions", root, SearchView::BarHeight);
    // The module keeps the suggestion list as well as its container: one to fill, the other to
    // show or hide.
    module.AutoCompletionGuiList = &TextList(suggestions, 0);
    module.autoCompletionContainer = &suggestions;

    SceneObject& searching = Stretched("Searching", root, SearchView::BarHeight);
    Widgets::Label(searching, "Icon", "hourglass_empty",
                   {Theme::IconFamily, Theme::IconSize * 1.5f, Theme::Burgundy,
                    Engine::Alignment::MiddleCenter, Theme::Lines::One},
                   Theme::Space(30), Theme::Space(16));
    Widgets::Label(searching, "Message", "Recherche en cours…",
                   {Theme::TextFamily, Theme::BodySize, Theme::Muted}, Theme::Space(48), Theme::Space(10));
    module.searchingContainer = &searching;

    SceneObject& results = Stretched("Results", root, SearchView::BarHeight);
    // Runs while the block is still active; the loop at the end of this function hides it with the
    // others.
    Results(results, module);
    module.resultLoopContainer = &results;

    // Covers the whole module, bar included, and is created last so it lies over the blocks.
    SceneObject& overlay = Stretched("Overlay", root);
    auto& overlayImage = overlay.AddComponent<Engine::Image>();
    overlayImage.SetColor({0, 0, 0, 0});
    // The overlay stays active even when fully transparent. If it took raycasts it would swallow
    // the taps meant for the bar and the lists beneath it.
    overlayImage.SetRaycastTarget(false);
    module.overlayImage = &overlayImage;
    // The four blocks occupy the same area, so none is shown until one is chosen. The bar and the
    // overlay are left active.
    for (SceneObject* block : {&history, &suggestions, &searching, &results}) block->SetActive(false);
}

// Builds one filter as a toggle in two layers: a white outline shape that is there in either
// state, and a burgundy layer that the toggle shows when on. The filter travels with the chip in
// its ToggleChip component.
void Chip(SceneObject& grid, std::shared_ptr<const Data::SearchFilters::SearchFilter> filter) {
    SceneObject& o = RectTransform::CreateObject(filter->title, &grid);
    Widgets::Style(o, Theme::SecondaryButton);
    // Replaces the fill the style has just set. The components are used without a null check, so
    // this relies on Widgets::Style having added both the image and its shape.
    o.GetComponent<Engine::Image>()->SetColor(Theme::White);
    // Half the chip's height gives fully round ends: 88 high makes a radius of 44. The layer for
    // the on state uses the same radius so its edge matches.
    o.GetComponent<Engine::ImageShape>()->SetCornerRadius(SearchView::ChipHeight / 2);
    auto& toggle = o.AddComponent<Engine::Toggle>();
    SceneObject& on = Stretched("On", o);
    Widgets::Style(on, Theme::PrimaryButton);
    on.GetComponent<Engine::ImageShape>()->SetCornerRadius(SearchView::ChipHeight / 2);
    // Taps pass through this layer to the chip's own image, which belongs to the object that
    // carries the toggle.
    on.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    toggle.SetCheckGraphic(on.GetComponent<Engine::Image>());
    auto& chip = o.AddComponent<Gui::Components::Search::ToggleChip>();
    // Moves the pointer out, leaving `filter` null, so the title has to be read before this line.
    chip.searchFilter = std::move(filter);
    // Created after the on layer, so the text stays readable over the burgundy. It starts empty;
    // the chip receives it to write to.
    Engine::Text& label = TextIn(o, "Label", "",
                                 {Theme::SemiboldFamily, Theme::SmallSize, Theme::Charcoal,
                                  Engine::Alignment::MiddleCenter, Theme::Lines::Ellipsis},
                                 Theme::Space(2), Theme::Space(2));
    chip.label = &label;
    // An active chip reads cream on burgundy.
    toggle.OnValueChanged().Add(
        label, [&label](bool isOn) { label.SetColor(isOn ? Theme::Cream : Theme::Charcoal); });
}

// A price slider: its caption and value above a rail. The part of the rail the bound keeps is burgundy: right
// of a minimum, left of a maximum. The slider's area is inset by half the handle, so the handle stays whole
// at either end.
Engine::Slider& PriceSlider(SceneObject& panel, const char* name, const char* caption, float top,
                            bool minimum, const Content::SearchFilterContent& content, Engine::Text*& value) {
    // `name` is also the prefix for the caption, value and track objects, which keeps the two
    // sliders' parts distinct in the shared panel. The value label goes back through the `value`
    // reference, the slider through the return value.
    Widgets::Label(panel, (std::string(name) + "Caption").c_str(), caption,
                   {Theme::TextFamily, Theme::CaptionSize, Theme::Charcoal, Engine::Alignment::MiddleLeft},
                   top, Theme::Space(6));
    value = &Widgets::Label(
        panel, (std::string(name) + "Value").c_str(), "",
        {Theme::SemiboldFamily, Theme::CaptionSize, Theme::Burgundy, Engine::Alignment::MiddleRight}, top,
        Theme::Space(6));
    constexpr float HandleSide = Theme::Space(6);
    SceneObject& track =
        Widgets::Box(panel, (std::string(name) + "Track").c_str(), top + Theme::Space(7), 0, Theme::Space(8));
    SceneObject& area = Stretched(name, track);
    // Taking one handle side off the width leaves half a handle free at each end of the track,
    // because the area stays centred.
    RectTransform::Of(area)->SetSizeDelta({-HandleSide, 0});
    area.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    auto& slider = area.AddComponent<Engine::Slider>();
    slider.SetWholeNumbers(true);
    // The limits are set before the value, since a slider clamps its value to them.
    slider.SetMinValue(static_cast<float>(content.minPrice));
    slider.SetMaxValue(static_cast<float>(content.maxPrice));
    // The lower bound starts at the lowest price and the upper bound at the highest, so the full
    // range is kept. Setting it without notifying means no listener mistakes this for a change by
    // the user.
    slider.SetValueWithoutNotify(minimum ? slider.GetMinValue()
                                         : slider.GetMaxValue()); // the range starts unset
    const auto bar = [](const char* barName, SceneObject& parent, Engine::Color color) -> RectTransform& {
        SceneObject& o = RectTransform::CreateObject(barName, &parent);
        auto& rect = *RectTransform::Of(o);
        rect.SetAnchors({0, 0.5f}, {1, 0.5f});
        rect.SetSizeDelta({0, Theme::Space(1)});
        auto& image = o.AddComponent<Engine::Image>();
        image.SetColor(color);
        image.SetRaycastTarget(false);
        return rect;
    };
    // The fill runs from the left end to the handle, so it marks the part below the value. For a
    // maximum that is the part kept; for a minimum it is the part dropped, hence the swapped
    // colours. With limits 10 and 110, a minimum of 35 greys the left quarter and leaves three
    // quarters of the rail burgundy.
    bar("Rail", area, minimum ? Theme::Burgundy : Theme::Divider);
    RectTransform& fill = bar("Fill", area, minimum ? Theme::Divider : Theme::Burgundy);
    SceneObject& handle = RectTransform::CreateObject("Handle", &area);
    auto& handleRect = *RectTransform::Of(handle);
    handleRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    handleRect.SetSizeDelta({HandleSide, HandleSide});
    Widgets::Style(handle, Theme::PrimaryButton);
    handle.GetComponent<Engine::ImageShape>()->SetCornerRadius(HandleSide / 2);
    // Like the rail and the fill, the handle ignores touches, so presses and drags land on the
    // clear area that holds the slider.
    handle.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handleRect);
    return slider;
}

// Builds the panel from the filter content file: chips at the top, two price sliders below, then
// the reset and apply buttons. The order of the steps matters for the price part, where the
// sliders must exist before the DoubleSlider and the manager are linked to them.
SceneObject& Filters(SceneObject& container, Gui::Screen::MainScene::SearchScreen& screen) {
    SceneObject& panel = Stretched("FilterPanel", container);
    panel.AddComponent<Engine::Image>().SetColor(Theme::Cream);
    Widgets::Label(
        panel, "Title", "Filtres",
        {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Charcoal, Engine::Alignment::MiddleLeft},
        Theme::Space(4), Theme::Space(12));
    SceneObject& close = At("Close", panel, 0, Theme::Space(4), IconButton, IconButton);
    auto& closeRect = *RectTransform::Of(close);
    closeRect.SetAnchors({1, 1}, {1, 1});
    closeRect.SetPivot({1, 1});
    closeRect.SetAnchoredPosition({-Pad / 2, -Theme::Space(4)});
    close.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    close.AddComponent<Engine::Button>().OnClick().Add(screen, [&screen] { screen.HideFilters(); });
    Widgets::Label(Stretched("Icon", close), "close",
                   {Theme::IconFamily, Theme::IconSize, Theme::Charcoal, Engine::Alignment::MiddleCenter,
                    Theme::Lines::One});

    // A file that fails to load is logged and does not stop the build: the panel is then made from
    // a default-constructed SearchFilterContent, so the screen still gets its manager and sliders.
    // The result is moved from, so use `chips` from here on.
    auto content = Content::SearchFilterContent::Load(Content::SearchFilterContent::DefaultPath());
    if (!content) Engine::Log::Error("<color=red>" + content.ErrorText() + "</color>");
    const Content::SearchFilterContent chips =
        content ? std::move(content).Value() : Content::SearchFilterContent{};

    SceneObject& grid = Widgets::Box(panel, "Chips", Theme::Space(18), 0, Theme::Space(110));
    auto& layout = grid.AddComponent<Engine::GridLayoutGroup>();
    // The grid sizes its cells itself, which is why a chip sets no size. Three columns take 3 x
    // 320 = 960 plus two gaps, and that total has to fit the panel's width.
    layout.SetCellSize({SearchView::ChipWidth, SearchView::ChipHeight});
    layout.SetSpacing({Theme::Space(2), Theme::Space(2)});
    layout.SetConstraint(Engine::GridLayoutGroup::Constraint::Columns);
    layout.SetFixedCount(3);
    layout.SetChildAlignment(Engine::Alignment::UpperCenter);
    // `chips` is gone when this function returns; each chip shares ownership of its filter, so the
    // filter outlives it.
    for (const auto& filter : chips.filters) Chip(grid, filter);

    auto& manager = panel.AddComponent<Gui::Components::Search::SearchFilterManager>();
    screen.searchFilterManager = &manager;
    // This object only carries the DoubleSlider. The sliders and labels are children of the panel
    // and are reached through the pointers set below.
    SceneObject& range = Stretched("Price", panel);
    auto& price = range.AddComponent<Gui::Components::Search::DoubleSlider>();
    Widgets::Label(panel, "PriceTitle", "Prix de la bouteille",
                   {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal, Engine::Alignment::MiddleLeft},
                   Theme::Space(130), Theme::Space(8));
    Engine::Text *minLabel = nullptr, *maxLabel = nullptr;
    price.minSlider = &PriceSlider(panel, "MinPrice", "Minimum", Theme::Space(140), true, chips, minLabel);
    price.maxSlider = &PriceSlider(panel, "MaxPrice", "Maximum", Theme::Space(158), false, chips, maxLabel);
    price.minLabel = minLabel;
    price.maxLabel = maxLabel;
    manager.priceSlider = &price;

    const float buttons = Theme::Space(180);
    Engine::Button& reset = Widgets::Button(panel, "Reset", "Réinitialiser", Theme::SecondaryButton,
                                            Theme::Burgundy, buttons, Theme::Space(60));
    // The two buttons share a row: their centres are Space(32) left and right of the middle, and
    // at Space(58) wide they do not touch. Changing the width of one means checking the offsets of
    // both.
    RectTransform::Of(reset.GetSceneObject())->SetAnchoredPosition({-Theme::Space(32), -buttons});
    RectTransform::Of(reset.GetSceneObject())->SetSizeDelta({Theme::Space(58), Widgets::ButtonHeight});
    reset.OnClick().Add(manager, [&manager] { manager.ResetFilters(false); });
    Engine::Button& apply = Widgets::Button(panel, "Apply", "Voir les vins", Theme::PrimaryButton,
                                            Theme::Cream, buttons, Theme::Space(60));
    RectTransform::Of(apply.GetSceneObject())->SetAnchoredPosition({Theme::Space(32), -buttons});
    RectTransform::Of(apply.GetSceneObject())->SetSizeDelta({Theme::Space(58), Widgets::ButtonHeight});
    apply.OnClick().Add(manager, [&manager] { manager.ApplyFilters(true); });
    return panel;
}

} // namespace

// The screen component goes on `root` while the widgets go under `container`. It must be created
// first, because the builders capture it in callbacks and write to its members. Entry, module and
// panel fill the same container in that order, so the filter panel lies over the module, and the
// module over the idle page.
Gui::Screen::Base::AnimatedScreen& SearchView::Build(SceneObject& root, SceneObject& container) {
    auto& screen = root.AddComponent<Gui::Screen::MainScene::SearchScreen>();
    screen.searchEntryContainer = &Entry(container, screen);
    Module(container, screen);
    screen.filtersContainer = &Filters(container, screen);
    screen.rectTransformToRefresh = RectTransform::Of(container);
    return screen;
}

} // namespace AppScenes
