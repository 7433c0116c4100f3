/*
 * Fills the two pages that lead into scanning, the tutorial and the camera permission page, and
 * builds the dialog that asks for the camera. PageScreens::Build calls Fill while it makes a page;
 * for a key it knows, Fill adds controls to the container and a screen component to the root, then
 * recolours what Build had already drawn. The screens hold plain pointers to those controls. Link
 * runs after all the pages exist, because it connects screens that live on different roots. The
 * permission dialog has its own canvas and does not go through Fill.
 */
#include "app/scenes/ScanPages.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "app/core/Managers/CameraPermissionManager.h"
#include "app/gui/Screen/ArScene/TutorialScreen.h"
#include "app/gui/Screen/MainScene/CameraPermissionDialog.h"
#include "app/gui/Screen/MainScene/CameraPermissionScreen.h"
#include "app/gui/Screen/MainScene/ScanScreen.h"
#include "app/gui/Tutorial/Gui/TutorialContainerBuilder.h"
#include "app/gui/Tutorial/TutorialController.h"
#include "app/scenes/MainTabBar.h"
#include "app/scenes/TutorialPictures.h"
#include "app/scenes/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

constexpr Theme::BoxStyle GoldButton{
    Theme::Gold, Theme::Grid * 2, Theme::Grid * 1, {0, 2}, Engine::Color{0, 0, 0, 0.2f}};
constexpr Theme::BoxStyle OutlineButton{
    Theme::BurgundyDark, Theme::Grid * 2, 0, {0, 0}, Engine::Color{0, 0, 0, 0}};
constexpr float PictureTop = Theme::Space(30);
constexpr float PictureWidth = TutorialPictures::Width;
constexpr float PictureHeight = TutorialPictures::Height;
// Everything below the picture is measured from here on both pages, so a change to the picture's
// height moves the texts and buttons along with it.
constexpr float TextTop = PictureTop + PictureHeight + Theme::Space(6);
// Above the gates and the loading screen: it stands for the system's own dialog.
constexpr int DialogOrder = 40;

// A part holds a title, a message, a picture and the wording of the forward button, which changes
// on the last one from "Suivant" to "C’est parti !".
std::vector<Tutorial::Data::Base::TutorialPart> ScanTutorialPages() {
    return {
        {"Scannez une bouteille",
         "Choisissez le mode Code-barres, cadrez le code-barres au dos de la bouteille dans le viseur, puis "
         "prenez la photo : la fiche du vin s’ouvre aussitôt.",
         TutorialPictures::Barcode(), "Suivant"},
        {"Visez l’étiquette",
         "En mode Étiquette, pointez l’appareil vers l’étiquette d’une bouteille : ZEV21 la reconnaît et "
         "affiche le vin par-dessus. Touchez-le pour ouvrir sa fiche.",
         TutorialPictures::Label(), "Suivant"},
        {"Feuilletez le catalogue",
         "En mode Catalogue, visez une page du catalogue ZEV21 : ses vins prennent vie à l’écran. Touchez un "
         "vin pour tout savoir de lui.",
         TutorialPictures::Catalogue(), "C’est parti !"},
    };
}

// The sprite may be null: the tutorial passes none and gives the returned image to its builder
// instead. Touches are turned off because the picture is only decoration.
Engine::Image& Picture(SceneObject& parent, const char* name, std::shared_ptr<Engine::Sprite> sprite) {
    SceneObject& o = Widgets::Box(parent, name, PictureTop, PictureWidth, PictureHeight);
    auto& image = o.AddComponent<Engine::Image>();
    image.SetSprite(std::move(sprite));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// Relies on Widgets::Button naming its text child "Label"; the result is used without a check, so
// that name must stay.
Engine::Text& ButtonLabel(Engine::Button& button) {
    return *button.GetSceneObject().Find("Label")->GetComponent<Engine::Text>();
}

// The title and message start empty and the picture starts without a sprite, because the builder
// receives all three to show whichever part is current.
void ScanTutorial(SceneObject& root, SceneObject& container) {
    auto& builder = container.AddComponent<Tutorial::Gui::TutorialContainerBuilder>();
    builder.illustrationImage = &Picture(container, "Illustration", nullptr);
    builder.titleText =
        &Widgets::Label(container, "PageTitle", "", {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Cream},
                        TextTop, Theme::Space(10));
    builder.messageText =
        &Widgets::Label(container, "Message", "", {Theme::TextFamily, Theme::BodySize, Theme::Cream},
                        TextTop + Theme::Space(12), Theme::Space(36));
    // The message starts 12 units below TextTop and is 36 tall, so it ends at 48; the button row
    // at 52 leaves a gap of 4.
    const float buttons = TextTop + Theme::Space(52);
    // Both buttons are created at the same spot and then moved 30 units apart from it, one to each
    // side. Their centres end up 60 apart, and at a width of 56 that leaves 4 units between them.
    auto& next =
        Widgets::Button(container, "Next", "Suivant", GoldButton, Theme::Charcoal, buttons, Theme::Space(56));
    auto& back = Widgets::Button(container, "Back", "Précédent", OutlineButton, Theme::Cream, buttons,
                                 Theme::Space(56));
    // Side by side: back on the left, forward on the right.
    RectTransform::Of(back.GetSceneObject())
        ->SetAnchoredPosition(RectTransform::Of(back.GetSceneObject())->GetAnchoredPosition() +
                              Engine::Vector2{-Theme::Space(30), 0});
    RectTransform::Of(next.GetSceneObject())
        ->SetAnchoredPosition(RectTransform::Of(next.GetSceneObject())->GetAnchoredPosition() +
                              Engine::Vector2{Theme::Space(30), 0});
    // The forward button's own text goes to the builder as well, so its wording can follow the
    // current part.
    builder.buttonText = &ButtonLabel(next);

    auto& controller = container.AddComponent<Tutorial::TutorialController>();
    // The controller needs the finished builder, both buttons and the parts, which is why it is
    // wired after all of them exist.
    controller.builder = &builder;
    controller.nextButton = &next;
    controller.backButton = &back;
    controller.tutorialParts = ScanTutorialPages();

    // The page's own way out. Its kind is Tab, so PageScreens::Build adds no close control to it.
    auto& close = Widgets::Button(container, "Close", "Passer", OutlineButton, Theme::Cream,
                                  buttons + Theme::Space(22), Theme::Space(40));
    auto& screen = root.AddComponent<Gui::Screen::ArScene::TutorialScreen>();
    // Set here because PageScreens::Build returns as soon as Fill succeeds and does not reach the
    // line where it sets the key for other screens.
    screen.key = Gui::Screen::ArScene::TutorialScreen::Key;
    screen.tutorialController = &controller;
    screen.closeButton = &close;
}

// A full-size group for the controls of one state, so that a whole state can be shown or hidden
// through a single object.
SceneObject& Panel(SceneObject& container, const char* name) {
    SceneObject& panel = RectTransform::CreateObject(name, &container);
    RectTransform::Of(panel)->Stretch();
    return panel;
}

// Lays three panels over one another under a shared picture: the request, and a refusal for each
// of the two platforms. None is hidden here; the screen gets a pointer to all three and has to
// choose between them.
void CameraPermissionPage(SceneObject& root, SceneObject& container) {
    Picture(container, "Picture", TutorialPictures::Camera());
    auto& screen = root.AddComponent<Gui::Screen::MainScene::CameraPermissionScreen>();
    screen.key = Gui::Screen::MainScene::CameraPermissionScreen::Key;
    const Theme::TextStyle body{Theme::TextFamily, Theme::BodySize, Theme::Cream};

    SceneObject& ask = Panel(container, "Ask");
    Widgets::Label(
        ask, "Message",
        "Pour reconnaître les pages du catalogue, les étiquettes et les codes-barres des bouteilles, "
        "ZEV21 a besoin d’accéder à la caméra de votre téléphone.",
        body, TextTop, Theme::Space(30));
    // The handler keeps a reference to the screen, which must therefore live as long as the
    // button. Both belong to the same root.
    Extensions::ButtonExtensions::SetOnClickListener(
        Widgets::Button(ask, "AskButton", "Autoriser l’accès à la caméra", GoldButton, Theme::Charcoal,
                        TextTop + Theme::Space(40), Theme::Space(100)),
        [&screen] { screen.OnAskPermissionButtonClick(); });

    // The two refusal panels have the same text and button and differ in the field that receives
    // them. The name decides: "AndroidDenied" goes to androidDeniedContainer, the other to
    // iosDeniedContainer.
    for (const char* name : {"AndroidDenied", "IosDenied"}) {
        SceneObject& denied = Panel(container, name);
        Widgets::Label(
            denied, "Message",
            "Vous avez refusé l’accès à la caméra. Pour scanner, autorisez-le dans les réglages de "
            "l’application, puis touchez « Réessayer ».",
            body, TextTop, Theme::Space(30));
        Extensions::ButtonExtensions::SetOnClickListener(
            Widgets::Button(denied, "RetryButton", "Réessayer", GoldButton, Theme::Charcoal,
                            TextTop + Theme::Space(40), Theme::Space(60)),
            [&screen] { screen.OnRetryButtonClick(); });
        (std::string_view(name) == "AndroidDenied" ? screen.androidDeniedContainer
                                                   : screen.iosDeniedContainer) = &denied;
    }
    screen.askPermissionContainer = &ask;
}

// The scan tab's pages are burgundy, like the camera view they lead to.
void Recolour(SceneObject& container) {
    // The three children are looked up by name and used directly, so a page handled by Fill must
    // have a non-empty title in the page table; without one, Build creates neither "Title" nor
    // "Subtitle".
    container.Find("Background")->GetComponent<Engine::Image>()->SetColor(Theme::Burgundy);
    for (const char* name : {"Title", "Subtitle"})
        container.Find(name)->GetComponent<Engine::Text>()->SetColor(Theme::Cream);
}

} // namespace

// An unknown key must leave both objects untouched, since Build then goes on to give the page an
// animated screen. Recolouring waits until a key has matched for the same reason.
bool ScanPages::Fill(const std::string& key, SceneObject& root, SceneObject& container) {
    if (key == Gui::Screen::ArScene::TutorialScreen::Key)
        ScanTutorial(root, container);
    else if (key == Gui::Screen::MainScene::CameraPermissionScreen::Key)
        CameraPermissionPage(root, container);
    else
        return false;
    Recolour(container);
    return true;
}

// All three pages must exist already, because the lookups are used unchecked. The links run in a
// chain: the scan screen learns of the tutorial, and the permission screen learns of the scan
// screen.
void ScanPages::Link(Engine::Scene& scene) {
    auto* scan = scene.Find(MainTabBar::ScanKey)->GetComponent<Gui::Screen::MainScene::ScanScreen>();
    scan->tutorialScreen = scene.Find(Gui::Screen::ArScene::TutorialScreen::Key)
                               ->GetComponent<Gui::Screen::ArScene::TutorialScreen>();
    scene.Find(Gui::Screen::MainScene::CameraPermissionScreen::Key)
        ->GetComponent<Gui::Screen::MainScene::CameraPermissionScreen>()
        ->scanScreen = scan;
}

// Repeats the canvas settings of PageScreens::Build, so theme units measure the same here as on
// the pages.
void ScanPages::BuildPermissionDialog(Engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("CameraPermissionDialog", std::make_unique<RectTransform>());
    RectTransform::Of(root)->Stretch();
    root.AddComponent<Engine::Canvas>().SetSortingOrder(DialogOrder);
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
    scaler.SetMatchWidthOrHeight(0.5f);
    // Added before the card, so it dims what lies behind the dialog and not the dialog itself.
    SceneObject& dim = RectTransform::CreateObject("Dim", &root);
    RectTransform::Of(dim)->Stretch();
    dim.AddComponent<Engine::Image>().SetColor({0, 0, 0, 0.55f});

    // The arguments after the name are top, width and height: a card 110 units wide and 76 tall.
    // Inside, the icon takes 4 to 13 and the question 14 to 34, and the buttons start at 38.
    SceneObject& card = Widgets::Box(root, "Card", Theme::Space(76), Theme::Space(110), Theme::Space(76));
    Widgets::Style(card, Theme::Card);
    Widgets::Label(card, "Icon", "photo_camera", {Theme::IconFamily, Theme::IconSize, Theme::Burgundy},
                   Theme::Space(4), Theme::Space(9));
    Widgets::Label(card, "Question", "Autoriser ZEV21 à prendre des photos et à enregistrer des vidéos ?",
                   {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal}, Theme::Space(14),
                   Theme::Space(20));
    auto& allow = Widgets::Button(card, "Allow", "Autoriser", Theme::PrimaryButton, Theme::Cream,
                                  Theme::Space(38), Theme::Space(90));
    // Placed one button height and one unit below "Allow", so the pair stays stacked if
    // ButtonHeight changes.
    auto& deny =
        Widgets::Button(card, "Deny", "Refuser", Theme::SecondaryButton, Theme::Burgundy,
                        Theme::Space(38) + Widgets::ButtonHeight + Theme::Space(1), Theme::Space(90));
    auto& dialog = root.AddComponent<Gui::Screen::MainScene::CameraPermissionDialog>();
    dialog.allowButton = &allow;
    dialog.denyButton = &deny;

    // On an object of its own, not under the dialog's root, so switching the dialog off leaves the
    // manager running.
    scene.CreateObject("CameraPermissionManager").AddComponent<Managers::CameraPermissionManager>();
}

} // namespace AppScenes
