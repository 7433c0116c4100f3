/*
 * Builds the home page and the list of wine advice, and connects them to the components that run
 * them. Build makes the page and its scrolling column, then fills the column with the headband,
 * the quiz entry and the card of the daily advice, and leaves the screen component a pointer to
 * each. Category blocks are not made at that point: the screen gets templates for them and the
 * column they go into. The tab bar must already have its items, because the headband looks one up
 * while it is built. BuildManagers is a separate step that loads the advice texts.
 */
#include "app/scenes/HomeView.h"

#include "app/content/WineAdviceContent.h"
#include "app/core/Static/AppFolders.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/scenes/Columns.h"
#include "app/scenes/ListItemViews.h"
#include "app/scenes/MainTabBar.h"
#include "app/scenes/PageScreens.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "app/screens/Advice/UI_Advice.h"
#include "app/screens/Advice/UI_DailyAdvice.h"
#include "app/screens/Advice/WineAdviceManager.h"
#include "app/screens/Advice/WineAdviceScreen.h"
#include "app/screens/Home/HomePageManager.h"
#include "app/screens/Home/HomeScreen.h"
#include "app/screens/Home/InfoBar.h"
#include "app/screens/Home/UI_HomePageCategory.h"
#include "app/screens/Home/UI_ShowMore.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace AppScenes {

namespace {

using Engine::Axis;
using Engine::RectTransform;
using Engine::SceneObject;

// The card's height plus the row's vertical padding: CategoryTemplate pads the row with Space(2)
// and Space(3), which the Space(5) here has to cover. Change them together, or the strip's mask
// cuts into the cards.
constexpr float StripHeight = ListItemViews::StripItemHeight + Theme::Space(5);
constexpr float CategoryTitleHeight = Theme::Space(9);

// The build functions below size and fill their root as a UI box, so the root needs a
// RectTransform and not a plain Transform.
std::unique_ptr<Engine::Transform> NewRect() { return std::make_unique<RectTransform>(); }

const PageScreens::Page HomePage{MainTabBar::HomeKey, "", "", 0, false};
// BuildAdvices makes the page with this key and the button in DailyAdvice opens it through the
// same constant, so the two cannot drift apart.
const PageScreens::Page AdvicesPage{"WineAdvices", "Conseils de sommelier",
                                    "Une question de vin, une réponse claire", 7, false};

// The whole card is the button. No click listener is added here: InfoBar receives the button, the
// icon, the label and the scan tab, and the reaction to a tap is its affair.
void Headband(SceneObject& column, Gui::Components::TabBar::TabBarController& tabBar) {
    SceneObject& band = Columns::Fixed(column, "Headband", Theme::Space(16));
    SceneObject& card = Widgets::Box(band, "Card", 0, 0, Theme::Space(14));
    Widgets::Style(card, Theme::Card);
    auto& bar = card.AddComponent<Home::InfoBar>();
    bar.button = &card.AddComponent<Engine::Button>();
    bar.button->SetTargetGraphic(card.GetComponent<Engine::Image>());
    // The tab is chosen by its screen key and not by its position, so the tabs can be reordered
    // freely. If no item has ScanKey, scanTab stays as InfoBar initialised it; if several had it,
    // the last one found would win.
    for (auto* item :
         tabBar.GetSceneObject().GetComponentsInChildren<Gui::Components::TabBar::TabBarItem>(true))
        if (item->relatedScreenKey == MainTabBar::ScanKey) bar.scanTab = item;

    SceneObject& icon = RectTransform::CreateObject("Icon", &card);
    auto& iconRect = *RectTransform::Of(icon);
    // Anchor and pivot are both at the left middle, so the icon stays vertically centred at
    // Space(3) from the left edge whatever the card's height.
    iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    iconRect.SetPivot({0, 0.5f});
    iconRect.SetSizeDelta({Theme::Space(8), Theme::Space(8)});
    iconRect.SetAnchoredPosition({Theme::Space(3), 0});
    bar.icon = &icon.AddComponent<Engine::Image>();
    bar.icon->SetColor(Theme::White);
    // The glyph sits on a child of its own: the field bar.icon points to the white Image behind
    // it, so a change made through that field does not touch the glyph.
    SceneObject& glyph = RectTransform::CreateObject("Glyph", &icon);
    RectTransform::Of(glyph)->Stretch();
    Widgets::Label(glyph, "campaign",
                   {Theme::IconFamily, Theme::IconSize, Theme::Burgundy, Engine::Alignment::MiddleCenter,
                    Theme::Lines::One});

    SceneObject& text = RectTransform::CreateObject("Text", &card);
    auto& textRect = *RectTransform::Of(text);
    // Stretched over the card, then narrowed by Space(22) and moved right by Space(2). Around a
    // centred pivot this leaves 11 + 2 = 13 spaces on the left, clear of the icon that ends at 3 +
    // 8 = 11, and 11 - 2 = 9 on the right.
    textRect.Stretch();
    textRect.SetSizeDelta({-Theme::Space(22), 0});
    textRect.SetAnchoredPosition({Theme::Space(2), 0});
    bar.label = &Widgets::Label(text, "Scannez le catalogue de la foire pour voir chaque vin en détail",
                                {Theme::TextFamily, Theme::CaptionSize, Theme::Charcoal,
                                 Engine::Alignment::MiddleLeft, Theme::Lines::Wrap});
    SceneObject& chevron = RectTransform::CreateObject("Chevron", &card);
    auto& chevronRect = *RectTransform::Of(chevron);
    // The icon's placement mirrored: measured from the right edge, so the offset is negative to
    // move inwards.
    chevronRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    chevronRect.SetPivot({1, 0.5f});
    chevronRect.SetSizeDelta({Theme::Space(8), Theme::Space(8)});
    chevronRect.SetAnchoredPosition({-Theme::Space(2), 0});
    Widgets::Label(chevron, "chevron_right",
                   {Theme::IconFamily, Theme::IconSize, Theme::Burgundy, Engine::Alignment::MiddleCenter,
                    Theme::Lines::One});
}

SceneObject& QuizEntry(SceneObject& column, Home::HomeScreen& screen) {
    SceneObject& card = Columns::Card(column, "QuizEntry",
                                      {Theme::Burgundy,
                                       Theme::Space(3),
                                       Theme::Space(3),
                                       {0, Theme::Space(1)},
                                       Engine::Color{0, 0, 0, 0.16f}},
                                      Theme::Space(5));
    Columns::Paragraph(
        card, "Title", "Quels vins sont faits pour vous ?",
        {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Cream, Engine::Alignment::UpperLeft});
    Columns::Paragraph(
        card, "Text",
        "Répondez à sept questions sur vos goûts : nous choisissons dans le catalogue les vins qui "
        "vous ressemblent.",
        {Theme::TextFamily, Theme::CaptionSize, Theme::Cream, Engine::Alignment::UpperLeft});
    auto& button = Columns::CardButton(card, "Start", "Faire le quiz",
                                       {Theme::Cream, Theme::Space(2), 0, {0, 0}, {0, 0, 0, 0}},
                                       Theme::Burgundy, Theme::Space(48));
    // The listener keeps a reference to the screen, so the screen must live for as long as the
    // button can be tapped.
    button.OnClick().Add(screen, [&screen] { screen.OpenOrvelleQuizz(); });
    // The card's parent is the entry as the column sees it. Switching off only the card would
    // leave that outer object, and the room it takes, in the column.
    SceneObject& entry = *card.GetParent();
    entry.SetActive(false); // until the remote switch says the quiz is offered
    return entry;
}

// A category block: its title over a horizontal strip of wine cards.
Engine::Template CategoryTemplate() {
    // Makes an empty block: the title and the wines come later through UI_HomePageCategory, which
    // is given the label, the list, the list's content object and a template for the "Voir plus"
    // card.
    return Engine::Template(
        "Category",
        [](SceneObject& root) {
            // The height the block asks of the column. Title and strip are placed by hand at 0 and
            // at CategoryTitleHeight, so this sum has to follow any change to either of them.
            root.AddComponent<Engine::LayoutElement>().SetPreferredSize(Axis::Vertical,
                                                                        CategoryTitleHeight + StripHeight);
            auto& block = root.AddComponent<Home::UI_HomePageCategory>();
            block.titleLabel = &Widgets::Label(root, "Title", "",
                                               {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Charcoal,
                                                Engine::Alignment::MiddleLeft, Theme::Lines::Ellipsis},
                                               0, CategoryTitleHeight);

            SceneObject& view = Widgets::Box(root, "Strip", CategoryTitleHeight, 0, StripHeight);
            RectTransform::Of(view)->SetSizeDelta({0, StripHeight});
            view.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
            // Cuts off the cards that are scrolled beyond the strip's box.
            view.AddComponent<Engine::Mask>();
            auto& scroll = view.AddComponent<Engine::ScrollRect>();
            scroll.SetHorizontal(true);
            scroll.SetVertical(false);
            SceneObject& content = RectTransform::CreateObject("Content", &view);
            auto& rect = *RectTransform::Of(content);
            // The content hangs from the strip's top left corner and starts with no width; the
            // fitter below widens it to what the cards need, which is the length that can be
            // scrolled. Three cards of 100 with gaps of 10 and side paddings of 15 come to 300 +
            // 20 + 30 = 350.
            rect.SetAnchors({0, 1}, {0, 1});
            rect.SetPivot({0, 1});
            rect.SetSizeDelta({0, StripHeight});
            scroll.SetContent(&rect);
            auto& layout = content.AddComponent<Engine::HorizontalLayoutGroup>();
            layout.SetSpacing(Theme::Space(3));
            // The side margins are padding inside the scrolled content, not a narrower strip: the
            // first card starts inset, yet cards slide up to the strip's edge before they are cut.
            layout.SetPadding({Widgets::Margin, Widgets::Margin, Theme::Space(2), Theme::Space(3)});
            content.AddComponent<Engine::ContentSizeFitter>().SetFit(
                Axis::Horizontal, Engine::ContentSizeFitter::Fit::Preferred);
            // The content is switched off while the list is added, so that the list is first
            // active with its itemTemplate in place. Keep further setup of the list between the
            // two SetActive calls.
            content.SetActive(false);
            auto& list = content.AddComponent<Gui::Components::List::Custom::WineGuiList>();
            list.itemTemplate = ListItemViews::WineStripItem();
            content.SetActive(true);
            block.list = &list;
            block.listContent = &content;
            block.showMoreTemplate = Engine::Template(
                "ShowMore",
                [](SceneObject& item) {
                    // The size of a wine card, so that it lines up with the cards in the row and
                    // fits the height reserved by StripHeight.
                    RectTransform::Of(item)->SetSizeDelta(
                        {ListItemViews::StripItemWidth, ListItemViews::StripItemHeight});
                    // Has to come before the button's setup, which fetches the Image that this
                    // styling puts on the item.
                    Widgets::Style(item, Theme::Card);
                    auto& showMore = item.AddComponent<Home::UI_ShowMore>();
                    showMore.Button().SetTargetGraphic(item.GetComponent<Engine::Image>());
                    // Arrow and label are both placed from the card's middle: the arrow's box ends
                    // a little above it, at 14 - 12 = 2 spaces, and the label's starts on it.
                    Widgets::Label(item, "Arrow", "arrow_forward",
                                   {Theme::IconFamily, Theme::IconSize * 1.5f, Theme::Burgundy},
                                   ListItemViews::StripItemHeight / 2 - Theme::Space(14), Theme::Space(12));
                    Widgets::Label(item, "Label", "Voir plus",
                                   {Theme::SemiboldFamily, Theme::BodySize, Theme::Burgundy},
                                   ListItemViews::StripItemHeight / 2, Theme::Space(8));
                },
                &NewRect);
        },
        &NewRect);
}

SceneObject& DailyAdvice(SceneObject& column) {
    SceneObject& card = Columns::Card(column, "DailyAdvice", Theme::Card, Theme::Space(5));
    // The component goes on the card's parent, the same object the function returns to the screen,
    // so hiding or showing that object takes the component and the whole card along.
    auto& advice = card.GetParent()->AddComponent<Advice::UI_DailyAdvice>();
    Columns::Paragraph(
        card, "Caption", "LE CONSEIL DU JOUR",
        {Theme::SemiboldFamily, Theme::SmallSize, Theme::Burgundy, Engine::Alignment::UpperLeft});
    advice.question = &Columns::Paragraph(
        card, "Question", "",
        {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal, Engine::Alignment::UpperLeft});
    advice.answer = &Columns::Paragraph(
        card, "Answer", "",
        {Theme::TextFamily, Theme::CaptionSize, Theme::Charcoal, Engine::Alignment::UpperLeft});
    auto& more = Columns::CardButton(card, "ReadMore", "Lire la suite", Theme::PrimaryButton, Theme::Cream,
                                     Theme::Space(44));
    more.OnClick().Add(advice, [&advice] { advice.ShowFullAnswer(); });
    // The button's parent is stored rather than the button, so that hiding it removes what
    // surrounds the button as well.
    advice.showMoreButton = more.GetSceneObject().GetParent();
    auto& all = Columns::CardButton(card, "AllAdvices", "Tous les conseils", Theme::SecondaryButton,
                                    Theme::Burgundy, Theme::Space(50));
    // The manager is looked up at the click, so it need not exist while the page is built, and a
    // click without one does nothing. AdvicesPage has static storage and needs no capture.
    all.OnClick().Add(advice, [] {
        if (auto* gui = Managers::GuiManager::Instance()) gui->DisplayScreen(AdvicesPage.key);
    });
    return *card.GetParent();
}

Engine::Template AdviceItem() {
    return Engine::Template(
        "Advice",
        [](SceneObject& root) {
            // No height is set for an entry: the stacks on root and card derive it from their
            // contents, which lets the entry grow when its answer is unfolded.
            Columns::Stack(root, {Widgets::Margin, Widgets::Margin, 0, 0}, 0);
            SceneObject& card = RectTransform::CreateObject("Card", &root);
            Widgets::Style(card, Theme::Card);
            Columns::Stack(card, {Theme::Space(4), Theme::Space(4), Theme::Space(3), Theme::Space(3)},
                           Theme::Space(2));
            auto& item = root.AddComponent<Advice::UI_Advice>();

            // The question row: the whole card's top is the fold button.
            SceneObject& row = RectTransform::CreateObject("Row", &card);
            auto& rowLayout = row.AddComponent<Engine::HorizontalLayoutGroup>();
            rowLayout.SetSpacing(Theme::Space(2));
            rowLayout.SetControlChildSize(Axis::Horizontal, true);
            rowLayout.SetControlChildSize(Axis::Vertical, true);
            // With forced expansion off, spare width goes to the child that asks for it, the
            // question with its flexible size of 1. The icon keeps its Space(8), and its minimum
            // stops a long question from squeezing it. In a row of 300 with a gap of 10 and an
            // icon of 30, the question gets 260.
            rowLayout.SetForceExpandChild(Axis::Horizontal, false);
            rowLayout.SetForceExpandChild(Axis::Vertical, false);
            // Invisible, but it gives the button a surface over the whole row, including the gap
            // between question and icon.
            row.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
            auto& button = row.AddComponent<Engine::Button>();
            button.OnClick().Add(item, [&item] { item.Toggle(); });
            SceneObject& question = RectTransform::CreateObject("Question", &row);
            question.AddComponent<Engine::LayoutElement>().SetFlexibleSize(Axis::Horizontal, 1);
            item.question = &Widgets::Label(
                question, "",
                {Theme::TextFamily, Theme::BodySize, Theme::Charcoal, Engine::Alignment::MiddleLeft});
            SceneObject& icon = RectTransform::CreateObject("Icon", &row);
            auto& iconSize = icon.AddComponent<Engine::LayoutElement>();
            iconSize.SetPreferredSize(Axis::Horizontal, Theme::Space(8));
            iconSize.SetMinSize(Axis::Horizontal, Theme::Space(8));
            item.buttonIcon =
                &Widgets::Label(icon, "", {Theme::IconFamily, Theme::IconSize, Theme::Burgundy});
            // These are ligature names, not images: buttonIcon is a label in the icon font, so the
            // arrow is changed by changing its text. The two fields after them are font families
            // for the same reason.
            item.foldedSprite = "expand_more";
            item.unfoldedSprite = "expand_less";
            item.normal = Theme::TextFamily;
            item.semiBold = Theme::SemiboldFamily;

            SceneObject& answer = RectTransform::CreateObject("Answer", &card);
            item.answer = &Widgets::Label(
                answer, "",
                {Theme::TextFamily, Theme::CaptionSize, Theme::Charcoal, Engine::Alignment::UpperLeft});
            item.answer->SetLineSpacing(1.15f);
        },
        &NewRect);
}

void BuildAdvices(Engine::Scene& scene) {
    // PageScreens::Build hands back the page's root; the factory has put the screen component on
    // it, and it is fetched again below by its exact type.
    SceneObject& root =
        PageScreens::Build(scene, AdvicesPage, [](SceneObject& o) -> Gui::Screen::Base::AnimatedScreen& {
            return o.AddComponent<Advice::WineAdviceScreen>();
        });
    auto& screen = *root.GetComponent<Advice::WineAdviceScreen>();
    // The page must come with a child of this name, since the result is used at once.
    SceneObject& container = *root.Find("Container");
    auto& scroll = Columns::Column(container, Theme::Space(38), Theme::Space(3));
    // Second among the siblings: drawn over the first child, but under the ones that follow, which
    // stay on top of the scrolling list.
    scroll.GetSceneObject().SetSiblingIndex(1);
    screen.adviceList = &scroll;
    // The screen gets only the template and the scroll area; no entry exists until it makes them.
    screen.adviceTemplate = AdviceItem();
}

} // namespace

void HomeView::Build(Engine::Scene& scene, Gui::Components::TabBar::TabBarController& tabBar) {
    SceneObject& root =
        PageScreens::Build(scene, HomePage, [](SceneObject& o) -> Gui::Screen::Base::AnimatedScreen& {
            return o.AddComponent<Home::HomeScreen>();
        });
    auto& screen = *root.GetComponent<Home::HomeScreen>();
    SceneObject& container = *root.Find("Container");
    auto& scroll = Columns::Column(container, 0, Theme::Space(4));
    // Over the page's background.
    scroll.GetSceneObject().SetSiblingIndex(1);
    SceneObject& column = scroll.GetContent()->GetSceneObject();
    screen.scrollRect = &scroll;
    // Category blocks go into the same column as the fixed parts, so everything scrolls as one
    // page.
    screen.categoryParent = &column;
    Headband(column, tabBar);
    // Headband returns nothing, so its object is found again by name: the call has to come first
    // and the name has to match the one used there.
    screen.header = column.Find("Headband");
    screen.orvelle = &QuizEntry(column, screen);
    screen.categoryTemplate = CategoryTemplate();
    // A second template with the same content, so that either kind of block can be given another
    // look without touching the other.
    screen.orvelleCategoryTemplate = CategoryTemplate();
    screen.advice = &DailyAdvice(column);
    // A page of its own in the same scene, not a part of this column.
    BuildAdvices(scene);
}

void HomeView::BuildManagers(SceneObject& managers) {
    SceneObject::Create("HomePageManager", &managers).AddComponent<Home::HomePageManager>();
    auto& advices =
        SceneObject::Create("WineAdviceManager", &managers).AddComponent<Advice::WineAdviceManager>();
    // The texts are read during this call and are in the manager when it returns, so the assets
    // folder has to be available by then.
    advices.advices = Content::WineAdviceContent::Load(Static::AppFolders::Assets() / "content" /
                                                       Content::WineAdviceContent::FileName);
}

} // namespace AppScenes
