/*
 * Builds the camera side of the scan tab: the managers that run recognition, and the canvases laid
 * over the camera picture. The managers come first because the screens are tied to them by plain
 * pointers and references in both directions. A tap on a mode switch calls a select method of
 * ScanTypeManager, whose change event recolours all three switches. ArManager is given the scanner
 * screen and the similar-labels screen, and is passed to the wine panel's builder. The selection
 * guide is linked to neither manager and is known by its key.
 */
#include "app/scenes/ScannerView.h"

#include "app/ar/Helpers/RecognitionSwitch.h"
#include "app/ar/Managers/ArManager.h"
#include "app/ar/Managers/CloudRecoActivator.h"
#include "app/ar/Managers/CloudRecoManager.h"
#include "app/ar/Managers/ScanTypeManager.h"
#include "app/ar/Scanning/BarCodeScanner.h"
#include "app/core/Extensions/ButtonExtensions.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Screen/ArScene/ScannerScreen.h"
#include "app/gui/Screen/ArScene/SelectionTutorialScreen.h"
#include "app/gui/Screen/ArScene/SimilarTargetsScreen.h"
#include "app/scenes/Columns.h"
#include "app/scenes/ListItemViews.h"
#include "app/scenes/Widgets.h"
#include "app/scenes/WineArPanelView.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

// Over the scan tab (5), under the wine sheet (7) that covers the camera.
constexpr int ScannerOrder = 6;
// Shares the scanner's level, as does the wine panel, so the wine sheet at 7 covers all three.
constexpr int SimilarOrder = 6;
constexpr int PanelOrder = 6;
// One above the wine sheet, so the guide is not hidden by it.
constexpr int GuideOrder = 8;
constexpr float Finder = Theme::Space(100);   // the viewfinder's side
constexpr float FinderTop = Theme::Space(20); // below the screen's top edge
constexpr float Arm = Theme::Space(10);       // a corner's arm
constexpr float Line = Theme::Space(1);       // strokes
// Its translucent black fill is used in two more places: behind the instruction text, and as the
// colour a mode switch returns to when it is not the current one.
constexpr Theme::BoxStyle ModeButton{{0, 0, 0, 0.45f}, Theme::Grid * 3, 0, {0, 0}, Engine::Color{0, 0, 0, 0}};

// Both anchors share one point, so `size` is the bar's real size and `position` its centre's
// offset from that point. Touches pass through, as these strokes lie over the camera picture.
SceneObject& Bar(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                 Engine::Color color) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    auto& rect = *RectTransform::Of(o);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    auto& image = o.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return o;
}

// Four gold corners at the viewfinder's edges.
SceneObject& Corners(SceneObject& finder, const char* name, Vector2 half) {
    // Spans the finder, so that the anchors at its middle make `half` a distance from the centre
    // to each edge.
    SceneObject& corners = RectTransform::CreateObject(name, &finder);
    RectTransform::Of(corners)->Stretch();
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) {
            // The signs pick the corner, and each arm's centre is pulled back half its length
            // toward the middle. For the top right corner of the large finder, at (50, 50) units,
            // the flat arm is centred at (45, 50) and runs from 40 to 50; the upright one is
            // centred at (50, 45). They meet exactly at the corner.
            const Vector2 corner{sx * half.x, sy * half.y};
            Bar(corners, "Arm", {0.5f, 0.5f}, corner + Vector2{-sx * Arm / 2, 0}, {Arm, Line}, Theme::Gold);
            Bar(corners, "Arm", {0.5f, 0.5f}, corner + Vector2{0, -sy * Arm / 2}, {Line, Arm}, Theme::Gold);
        }
    return corners;
}

// Widgets::Button places its button from the top, hence the 0; the anchors, pivot and position are
// then replaced. With the pivot on the lower edge, the switch stands 4 units above the tab bar
// whatever the height of the window.
Engine::Button& ModeSwitch(SceneObject& parent, const char* name, const char* label, float x) {
    auto& button = Widgets::Button(parent, name, label, ModeButton, Theme::Cream, 0, Theme::Space(38));
    auto& rect = *RectTransform::Of(button.GetSceneObject());
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({x, Theme::BottomBarHeight + Theme::Space(4)});
    return button;
}

// Fills pointers both ways: the screen learns of the mode manager, ArManager learns of the screen,
// and the mode manager receives the barcode object at the end. Both managers must outlive the
// handlers bound here.
void Scanner(Engine::Scene& scene, Managers::ScanTypeManager& modes, Managers::ArManager& ar) {
    SceneObject& root = Widgets::ScreenCanvas(scene, "Scanner", ScannerOrder);
    auto& screen = root.AddComponent<Gui::Screen::ArScene::ScannerScreen>();
    screen.key = "Scanner";
    screen.scanTypeManager = &modes;
    ar.scanner = &screen;

    SceneObject& finder = Widgets::Box(root, "Viewfinder", FinderTop + Theme::HeaderHeight, Finder, Finder);
    screen.container = RectTransform::Of(finder);
    // Full size in both directions, so the frame is square: 50 units from the centre to each side.
    screen.largeCorners = &Corners(finder, "LargeCorners", {Finder / 2, Finder / 2});
    screen.scanLine = RectTransform::Of(
        Bar(finder, "ScanLine", {0.5f, 0.5f}, {0, 0}, {Finder - Theme::Space(6), Line / 2}, Theme::Gold));

    // The barcode framing: a wide, short window with a white outline.
    SceneObject& barcode = RectTransform::CreateObject("BarcodeBackground", &finder);
    RectTransform::Of(barcode)->Stretch();
    // As wide as the large frame but only 22 units from centre to edge vertically, which gives a
    // window of 100 by 44 to suit the shape of a barcode. The reddish line across its middle shows
    // where to place the code.
    const Vector2 half{Finder / 2, Theme::Space(22)};
    Corners(barcode, "Frame", half);
    Bar(barcode, "Guide", {0.5f, 0.5f}, {0, 0}, {Finder - Theme::Space(10), Line / 2}, {1, 0.3f, 0.3f, 0.9f});
    // Hidden at first while the large corners stay on, so the finder starts with its square frame.
    barcode.SetActive(false);
    screen.barcodeBackground = &barcode;

    // Starts 2 units under the finder and is 24 tall, so it ends at 26; the photo button further
    // down starts at 28 and stays clear of it.
    SceneObject& message =
        Widgets::Box(root, "Message", FinderTop + Theme::HeaderHeight + Finder + Theme::Space(2), Finder,
                     Theme::Space(24));
    auto& instruction = Widgets::Label(message, "", {Theme::SemiboldFamily, Theme::BodySize, Theme::Cream});
    // Whatever the camera shows under it, the instruction stays readable.
    instruction.SetBackdrop({ModeButton.fill, Theme::Space(2), Theme::Grid * 3});
    screen.messageText = &instruction;

    // The mode switch, along the bottom.
    auto bind = [](Engine::Button& button, std::function<void()> action) {
        Extensions::ButtonExtensions::SetOnClickListener(button, std::move(action));
    };
    // One row per switch: the method its tap calls, and the type that method stands for in the
    // highlight. The two must agree, or a tap would light up the wrong switch.
    struct Mode {
        const char *name, *label;
        float x;
        void (Managers::ScanTypeManager::*select)();
        Managers::ScanType type;
    };
    // Centres 42 units apart with switches 38 wide leave 4 units between neighbours.
    const Mode switches[] = {
        {"CloudMode", "Étiquette", -Theme::Space(42), &Managers::ScanTypeManager::SelectCloudReco,
         Managers::ScanType::Cloud},
        {"DeviceMode", "Catalogue", 0, &Managers::ScanTypeManager::SelectDeviceReco,
         Managers::ScanType::Device},
        {"BarCodeMode", "Code-barres", Theme::Space(42), &Managers::ScanTypeManager::SelectBarCode,
         Managers::ScanType::BarCode},
    };
    for (const Mode& mode : switches) {
        auto& button = ModeSwitch(root, mode.name, mode.label, mode.x);
        // The method pointer is copied into the handler because `mode` refers to a local array
        // that is gone when the function returns. The manager is captured by reference, as it
        // lives on.
        bind(button, [&modes, select = mode.select] { (modes.*select)(); });
        // The current mode's switch turns gold.
        auto* image = button.GetSceneObject().GetComponent<Engine::Image>();
        auto* text = button.GetSceneObject().Find("Label")->GetComponent<Engine::Text>();
        // A change reaches all three handlers: one finds its own type and turns gold with dark
        // text, the others go back to the dark fill and cream text. Nothing is coloured in
        // advance, so until the first selection the three look alike.
        modes.onScanTypeChanged.Add(button, [image, text, type = mode.type](Managers::ScanType current) {
            image->SetColor(current == type ? Theme::Gold : ModeButton.fill);
            text->SetColor(current == type ? Theme::Charcoal : Theme::Cream);
        });
    }

    // The barcode mode's objects: the photo button and the reading overlay.
    SceneObject& barCodeObject = RectTransform::CreateObject("BarCode", &root);
    RectTransform::Of(barCodeObject)->Stretch();
    auto& scanner = barCodeObject.AddComponent<BarCodeScanner>();
    auto& photo =
        Widgets::Button(barCodeObject, "PhotoButton", "Prendre la photo", Theme::PrimaryButton, Theme::Cream,
                        FinderTop + Theme::HeaderHeight + Finder + Theme::Space(28), Theme::Space(70));
    bind(photo, [&scanner] { scanner.OnClick(); });
    // Centred on the finder: its top lies 6 units above the finder's middle and it is 12 tall, so
    // it covers 44 to 56 of the finder's 100 units.
    SceneObject& reading =
        Widgets::Box(barCodeObject, "Reading", FinderTop + Theme::HeaderHeight + Finder / 2 - Theme::Space(6),
                     Theme::Space(50), Theme::Space(12));
    Widgets::Style(reading, Theme::Card);
    Widgets::Label(reading, "Lecture du code-barres…",
                   {Theme::SemiboldFamily, Theme::CaptionSize, Theme::Burgundy});
    // Hidden until a reading is under way; the scanner holds the pointer that brings it up.
    reading.SetActive(false);
    scanner.scanningBackground = &reading;
    modes.barCodeObject = &barCodeObject;
}

void SimilarTargets(Engine::Scene& scene, Managers::ArManager& ar) {
    SceneObject& root = Widgets::ScreenCanvas(scene, "SimilarTargets", SimilarOrder);
    // As wide as the reference width allows with a margin on either side, and 170 units tall. The
    // list's view runs from 21 to 147 and the closing button starts at 150, so a change to one
    // height means checking the others.
    SceneObject& card = Widgets::Box(root, "Card", Theme::HeaderHeight + Theme::Space(8),
                                     Theme::ReferenceWidth - 2 * Widgets::Margin, Theme::Space(170));
    Widgets::Style(card, Theme::Card);
    Widgets::Label(card, "Title", "Des étiquettes se ressemblent",
                   {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Burgundy}, Theme::Space(4),
                   Theme::Space(9));
    Widgets::Label(card, "Hint", "Choisissez le vin que vous avez en main",
                   {Theme::TextFamily, Theme::CaptionSize, Theme::Muted}, Theme::Space(13), Theme::Space(6));
    SceneObject& view =
        Widgets::Box(card, "View", Theme::Space(21),
                     Theme::ReferenceWidth - 2 * Widgets::Margin - Theme::Space(4), Theme::Space(126));
    // The list component sits on the scrolled content, not on the fixed view, so the rows it
    // creates can be longer than the view and scroll inside it.
    SceneObject& content = Columns::ScrolledStack(view, "Content", {}, 0);
    auto& list = content.AddComponent<Gui::Components::List::Custom::WineGuiList>();
    list.itemTemplate = ListItemViews::WineRowItem();

    auto& screen = root.AddComponent<Gui::Screen::ArScene::SimilarTargetsScreen>();
    // This canvas is not in the page table, so the key has to be set by hand, as it is for the
    // scanner and the guide.
    screen.key = "SimilarTargets";
    screen.wineList = &list;
    Extensions::ButtonExtensions::SetOnClickListener(Widgets::Button(card, "Close", "Reprendre le scan",
                                                                     Theme::PrimaryButton, Theme::Cream,
                                                                     Theme::Space(150), Theme::Space(70)),
                                                     [&screen] { screen.OnCloseButtonClick(); });
    // Gives ArManager its way to this screen, which offers a choice between labels that look
    // alike.
    ar.similarTargetsScreen = &screen;
}

void SelectionGuide(Engine::Scene& scene) {
    SceneObject& root = Widgets::ScreenCanvas(scene, "SelectionTutorial", GuideOrder);
    auto& screen = root.AddComponent<Gui::Screen::ArScene::SelectionTutorialScreen>();
    screen.key = "SelectionTutorial";
    SceneObject& overlay = RectTransform::CreateObject("Overlay", &root);
    // Above the tab bar, which stays at hand to leave the scan tab.
    auto& overlayRect = *RectTransform::Of(overlay);
    overlayRect.Stretch();
    // Shortens the overlay by the bar's height and raises its centre by half of that, so the top
    // edge stays put and only the bottom moves. With a bar of 30, the overlay loses 30 and rises
    // by 15, which frees exactly the lowest 30.
    overlayRect.SetSizeDelta({0, -Theme::BottomBarHeight});
    overlayRect.SetAnchoredPosition({0, Theme::BottomBarHeight / 2});
    overlay.AddComponent<Engine::Image>().SetColor({0, 0, 0, 0.6f});
    // 56 units tall: the title takes 4 to 13, the message 14 to 32, and the button starts at 36.
    SceneObject& card = Widgets::Box(overlay, "Card", Theme::Space(110), Theme::Space(110), Theme::Space(56));
    Widgets::Style(card, Theme::Card);
    Widgets::Label(card, "Title", "Trois façons de scanner",
                   {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Burgundy}, Theme::Space(4),
                   Theme::Space(9));
    Widgets::Label(
        card, "Message",
        "Choisissez en bas de l’écran : Étiquette pour une bouteille, Catalogue pour une page du catalogue, "
        "Code-barres pour lire le code d’une bouteille.",
        {Theme::TextFamily, Theme::CaptionSize, Theme::Charcoal}, Theme::Space(14), Theme::Space(18));
    // Closes the guide through its own screen and not through GuiManager, as the page close
    // buttons do.
    Extensions::ButtonExtensions::SetOnClickListener(Widgets::Button(card, "Understood", "J’ai compris",
                                                                     Theme::PrimaryButton, Theme::Cream,
                                                                     Theme::Space(36), Theme::Space(60)),
                                                     [&screen] { screen.Display(false); });
    // The screen is given the overlay and not the root, so the dimming and the card can go
    // together while the screen component's own object stays active.
    screen.tutorialOverlay = &overlay;
}

} // namespace

// The order matters: both managers must exist before the canvases are built, since Scanner, the
// wine panel and SimilarTargets take them by reference and store pointers in them.
void ScannerView::Build(Engine::Scene& scene) {
    SceneObject& managers = scene.CreateObject("ArManagers");
    SceneObject::Create("CloudRecoManager", &managers).AddComponent<CloudRecoManager>();
    auto& modes = SceneObject::Create("ScanTypeManager", &managers).AddComponent<Managers::ScanTypeManager>();
    auto& ar = SceneObject::Create("ArManager", &managers).AddComponent<Managers::ArManager>();
    // Nothing later in the build refers to this object, so it gets no links from here.
    SceneObject::Create("RecognitionSwitch", &managers).AddComponent<Helpers::RecognitionSwitch>();
    SceneObject& cloudObject = SceneObject::Create("CloudReco", &managers);
    cloudObject.AddComponent<CloudRecoActivator>();
    // Switched on by the first mode selection, once the session's tracker runs: enabled at once, it would
    // ask a tracker that has not started yet and leave cloud recognition off.
    cloudObject.SetActive(false);
    // Hands over the object while it is switched off; this pointer is how the mode manager can
    // activate it later.
    modes.cloudRecoObject = &cloudObject;

    Scanner(scene, modes, ar);
    WineArPanelView::Build(Widgets::ScreenCanvas(scene, "WineArPanel", PanelOrder), ar);
    SimilarTargets(scene, ar);
    SelectionGuide(scene);
}

} // namespace AppScenes
