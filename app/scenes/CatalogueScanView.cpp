/*
 * Assembles the catalogue scan mode: the managers, the image targets, the coded marker, four
 * panels and a loading overlay, wired around one ScanCatalogueManager. Panel buttons lead to the
 * manager's steps, while download progress and a missing data set reach it through events.
 * Callbacks that reach an object hold a weak reference, so a late press or event does nothing once
 * that object is gone. Build creates the flow before the panels that need it, and looks up the
 * scanner and the mode manager by name, so both must already be in the scene to be hooked.
 */
#include "app/scenes/CatalogueScanView.h"

#include "app/ar/Catalogue/Panels/ExperienceRunScreenController.h"
#include "app/ar/Catalogue/Panels/ScanCatalogueIdentificationController.h"
#include "app/ar/Catalogue/Panels/SelectedDataSetScreenController.h"
#include "app/ar/Catalogue/ScanCatalogueManager.h"
#include "app/ar/Catalogue/SelectCatalogueHandler.h"
#include "app/ar/Catalogue/SelectMarkerHandler.h"
#include "app/ar/Datasets/DatasetManager.h"
#include "app/ar/Datasets/JsonCatalogueManager.h"
#include "app/ar/ImageTargets/CodedMarkerTarget.h"
#include "app/ar/ImageTargets/ImageTargetManager.h"
#include "app/ar/Managers/ScanTypeManager.h"
#include "app/core/Extensions/ButtonExtensions.h"
#include "app/core/Static/AppFolders.h"
#include "app/gui/Screen/ArScene/ScannerScreen.h"
#include "app/scenes/PageContentRoles.h"
#include "app/scenes/Widgets.h"
#include "app/scenes/WinePanelLook.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

// At the scanner's order (6) and built after it, so drawn over it; under the wine sheet (7) that a tapped
// wine opens over the camera, and the selection guide (8).
constexpr int PanelOrder = 6;
// Equal to the panels' order: LoaderOverlay is built after them in Build, and that is what puts
// the loader on top.
constexpr int LoaderOrder = 6;
constexpr float CardWidth = Theme::ReferenceWidth - 2 * Widgets::Margin;
constexpr float CardHeight = Theme::Space(58);
// Above the mode switch, which stays at hand to leave the catalogue mode.
constexpr float CardBottom = Theme::BottomBarHeight + Theme::Space(26);

// The markers printed on the covers: marker 1 is the national edition, marker 2 the regional one.
const auto Correspondance =
    std::make_shared<const MarkerCorrespondance>(MarkerCorrespondance{{"national", "regional"}});

// A card along the bottom of a panel, with its title and paragraph.
struct Card {
    SceneObject& object;
    Engine::Text& title;
    Engine::Text& paragraph;
};

// Anchors and pivot sit at the bottom centre, so the card rises from CardBottom whatever the
// screen's height. Inside, the title takes steps 4 to 12 and the paragraph 13 to 35, which leaves
// the place from 38 on for CardButton in a card 58 high.
Card BottomCard(SceneObject& root, const char* title, const char* paragraph) {
    SceneObject& card =
        Widgets::Place(root, "Card", {0.5f, 0}, {0.5f, 0}, {0, CardBottom}, {CardWidth, CardHeight});
    Widgets::Style(card, Theme::Card);
    auto& heading =
        Widgets::Label(card, "Title", title, {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Burgundy},
                       Theme::Space(4), Theme::Space(8));
    auto& body =
        Widgets::Label(card, "Paragraph", paragraph, {Theme::TextFamily, Theme::CaptionSize, Theme::Charcoal},
                       Theme::Space(13), Theme::Space(22));
    return {card, heading, body};
}

// Puts the button at step 38, just under the paragraph. The place is fixed, so two buttons on one
// card lie on top of each other and just one may show at a time, which is the case of Start and
// Change in SelectedDataSetPanel.
Engine::Button& CardButton(SceneObject& card, const char* name, const char* label,
                           std::function<void()> action) {
    auto& button = Widgets::Button(card, name, label, Theme::PrimaryButton, Theme::Cream, Theme::Space(38),
                                   Theme::Space(80));
    Extensions::ButtonExtensions::SetOnClickListener(button, std::move(action));
    return button;
}

// What a button runs: the flow's step, while the flow is there.
std::function<void()> Calls(Engine::WeakRef<ScanCatalogueManager> manager,
                            void (ScanCatalogueManager::*step)()) {
    // The weak reference is tested at each press, not when the button is built. Only steps without
    // arguments fit this signature; a step that needs one gets its own lambda, such as ScanEnter
    // with the covers' data set.
    return [manager, step] {
        if (manager) (manager.Get()->*step)();
    };
}

// A button under the header, clear of the viewfinder's centre.
void TopButton(SceneObject& root, const char* name, const char* label, std::function<void()> action) {
    auto& button = Widgets::Button(root, name, label, Theme::SecondaryButton, Theme::Burgundy,
                                   Theme::HeaderHeight + Theme::Space(4), Theme::Space(70));
    Extensions::ButtonExtensions::SetOnClickListener(button, std::move(action));
}

// Adds the panel's controller, tells it which state of the flow it stands for and hides the
// canvas. The root must come from Widgets::ScreenCanvas, since the canvas is used without a null
// test.
template <class Panel> Panel& AddPanel(SceneObject& root, ScanCatalogueState state) {
    auto& panel = root.AddComponent<Panel>();
    panel.screenScanCatalogueState = state;
    // Hidden until the flow enters its state.
    root.GetComponent<Engine::Canvas>()->SetEnabled(false);
    return panel;
}

// Offers two ways to identify the catalogue: the coded marker, which this state stands for, or the
// cover itself through the covers' data set. The labels are handed over before UpdatePageToScan,
// so the call already has them to work on.
void IdentificationPanel(Engine::Scene& scene, ScanCatalogueManager& flow) {
    SceneObject& root = Widgets::ScreenCanvas(scene, "CatalogueIdentification", PanelOrder);
    auto& panel = AddPanel<ScanCatalogueIdentificationController>(root, ScanCatalogueState::Marker);
    Card card = BottomCard(root, "", "");
    panel.pageToScanTitle = &card.title;
    panel.pageToScanParagraph = &card.paragraph;
    // The cover is page 1: it carries the coded marker.
    panel.UpdatePageToScan(1);
    Engine::WeakRef<ScanCatalogueManager> manager(&flow);
    CardButton(card.object, "ByCover", "Reconnaître la couverture", [manager] {
        if (manager) manager->ScanEnter(CatalogueScanView::CoversDataSet);
    });
    TopButton(root, "Leave", "Retour", Calls(manager, &ScanCatalogueManager::LeaveScanCatalogue));
}

void CoverPanel(Engine::Scene& scene, ScanCatalogueManager& flow) {
    SceneObject& root = Widgets::ScreenCanvas(scene, "CatalogueCover", PanelOrder);
    AddPanel<ScanCatalogueScreenController>(root, ScanCatalogueState::Scan);
    Card card = BottomCard(root, "Scannez la couverture",
                           "Placez la couverture de votre catalogue dans le viseur pour l’identifier.");
    Engine::WeakRef<ScanCatalogueManager> manager(&flow);
    CardButton(card.object, "ByMarker", "Utiliser le code",
               Calls(manager, &ScanCatalogueManager::ResetScanCatalogueExperience));
}

// One card serves three outcomes, each with its title and paragraph. Success and failure also
// carry the button that goes with them, Start or Change; loading names none, because its spinner
// is handed over apart as loaderObject.
void SelectedDataSetPanel(Engine::Scene& scene, ScanCatalogueManager& flow) {
    SceneObject& root = Widgets::ScreenCanvas(scene, "CatalogueLoading", PanelOrder);
    auto& panel = AddPanel<SelectedDataSetScreenController>(root, ScanCatalogueState::LoadDataSet);
    Card card = BottomCard(root, "", "");
    panel.Title = &card.title;
    panel.Paragraphe = &card.paragraph;
    Engine::WeakRef<ScanCatalogueManager> manager(&flow);
    // Starts at step 40 while the buttons start at 38, so loader and buttons share one place on
    // the card and count on the controller to show one at a time.
    SceneObject& spinner = Widgets::Box(card.object, "Loader", Theme::Space(40), 0, Theme::Space(10));
    Widgets::Label(spinner, "Chargement en cours…", {Theme::SemiboldFamily, Theme::BodySize, Theme::GoldInk});
    panel.loaderObject = &spinner;
    panel.loading = {{}, "Chargement du catalogue", "Les pages de votre catalogue arrivent, un instant.", {}};
    auto& start = CardButton(card.object, "Start", "C’est parti",
                             Calls(manager, &ScanCatalogueManager::ExperienceRunEnter));
    panel.success = {&start.GetSceneObject(),
                     "Votre catalogue est prêt",
                     "Visez une page du catalogue pour voir ses vins en réalité augmentée.",
                     {}};
    auto& change = CardButton(card.object, "Change", "Changer de catalogue",
                              Calls(manager, &ScanCatalogueManager::ResetScanCatalogueExperience));
    panel.fail = {&change.GetSceneObject(),
                  "Catalogue indisponible",
                  "Ce catalogue ne peut pas être chargé pour le moment.",
                  {}};
}

// Has no card, so the camera view stays clear. The button goes through the panel's controller
// instead of the manager, hence the weak reference to the panel and no flow parameter.
void ExperiencePanel(Engine::Scene& scene) {
    SceneObject& root = Widgets::ScreenCanvas(scene, "CatalogueExperience", PanelOrder);
    auto& panel = AddPanel<ExperienceRunScreenController>(root, ScanCatalogueState::ExperienceRun);
    Engine::WeakRef<ExperienceRunScreenController> run(&panel);
    TopButton(root, "ChangeCatalogue", "Changer de catalogue", [run] {
        if (run) run->OnResetScanCatalogueExperience();
    });
}

// Not a panel: it has no controller and no state, and the flow itself receives the canvas and the
// percentage label. Both are set at the end of Build, so the flow has neither before that.
void LoaderOverlay(Engine::Scene& scene, ScanCatalogueManager& flow) {
    SceneObject& root = Widgets::ScreenCanvas(scene, "CatalogueLoader", LoaderOrder);
    SceneObject& card = Widgets::Box(root, "Card", Theme::HeaderHeight + Theme::Space(40), Theme::Space(64),
                                     Theme::Space(26));
    Widgets::Style(card, Theme::Card);
    Widgets::Label(card, "Title", "Chargement…", {Theme::SemiboldFamily, Theme::BodySize, Theme::Burgundy},
                   Theme::Space(3), Theme::Space(9));
    flow.percentageText =
        &Widgets::Label(card, "Percentage", "", {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Gold},
                        Theme::Space(13), Theme::Space(10));
    auto& canvas = *root.GetComponent<Engine::Canvas>();
    canvas.SetEnabled(false);
    flow.canvasScanCatalogueLoader = &canvas;
}

// Registers what a target receives according to its role: a function that adds components to the
// target given to it. The two entries set here are assigned after PageContentRoles::Install, so
// they win if it filled the same roles.
void RoleComponents(ImageTargetManager& targets, JsonCatalogueManager& descriptions) {
    Engine::WeakRef<JsonCatalogueManager> catalogue(&descriptions);
    // Reads displayReferences at each call instead of copying it now, so a later replacement is
    // seen; gives null once the catalogue manager is gone.
    PageContentRoles::Install(targets, [catalogue]() -> std::shared_ptr<const DisplayReferences> {
        return catalogue ? catalogue->displayReferences : nullptr;
    });
    targets.roleComponents[TargetRole::SelectCatalogue] = [](SceneObject& target) {
        target.AddComponent<SelectCatalogueHandler>();
    };
    targets.roleComponents[TargetRole::SelectMarker] = [](SceneObject& target) {
        target.AddComponent<SelectMarkerHandler>().currentMarkerCorrespondance = Correspondance;
    };
}

} // namespace

void CatalogueScanView::Build(Engine::Scene& scene) {
    SceneObject& managers = scene.CreateObject("CatalogueManagers");
    SceneObject& store = SceneObject::Create("DatasetManager", &managers);
    auto& downloader = store.AddComponent<DatasetDownloader>();
    auto& datasets = store.AddComponent<DatasetManager>();
    datasets.datasetCheck = &ImageTargetManager::CheckDataSet;
    auto& descriptions =
        SceneObject::Create("JsonCatalogueManager", &managers).AddComponent<JsonCatalogueManager>();
    descriptions.displayReferences = WinePanelLook::Build(Static::AppFolders::Assets());
    auto& flow = SceneObject::Create("ScanCatalogueManager", &managers).AddComponent<ScanCatalogueManager>();
    // The targets' parent holds nothing else: the flow takes it being empty for an unload that finished.
    auto& targets = scene.CreateObject("ImageTargets").AddComponent<ImageTargetManager>();
    RoleComponents(targets, descriptions);

    Engine::WeakRef<ScanCatalogueManager> manager(&flow);
    downloader.onProgress.Add(flow, [manager](int percent) {
        if (manager) manager->UpdateProgress(percent);
    });
    targets.onDataSetNotReceived.Add(flow,
                                     Calls(manager, &ScanCatalogueManager::OnStartScanCatalogueExperience));

    // The marker stands apart from ImageTargets, whose emptiness the flow reads as a finished
    // unload: placed there, it would keep that parent from ever being empty. It starts inactive,
    // and the flow holds the pointer to it.
    SceneObject& marker = scene.CreateObject("CodedMarker");
    marker.AddComponent<ArContent::TargetEvents>();
    marker.AddComponent<CodedMarkerTarget>();
    marker.AddComponent<SelectMarkerHandler>().currentMarkerCorrespondance = Correspondance;
    marker.SetActive(false);
    flow.markerObject = &marker;

    // Both lookups may fail: the panels are still built, but without the mode manager nothing here
    // starts the flow from the mode switch.
    if (auto* scanner = scene.Find("Scanner"))
        flow.ScannerScreen = scanner->GetComponent<Gui::Screen::ArScene::ScannerScreen>();
    if (auto* object = scene.Find("ArManagers/ScanTypeManager"))
        if (auto* modes = object->GetComponent<Managers::ScanTypeManager>())
            modes->deviceRecoObject = {Calls(manager, &ScanCatalogueManager::OnDisableScanCatalogue),
                                       [manager](Managers::ScanType previous) {
                                           if (!manager) return;
                                           // Stored before the start step, so the mode the user
                                           // came from is known from the first step on.
                                           manager->previousScanType = previous;
                                           manager->OnStartScanCatalogueExperience();
                                       }};

    IdentificationPanel(scene, flow);
    CoverPanel(scene, flow);
    SelectedDataSetPanel(scene, flow);
    ExperiencePanel(scene);
    LoaderOverlay(scene, flow);
}

} // namespace AppScenes
