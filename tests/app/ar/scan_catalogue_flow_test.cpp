// The catalogue mode from the user's side: identifying the catalogue, fetching and loading it, changing
// it and leaving the mode, against the local backend's storage and the drawn catalogue in front of the
// camera.
#include "app/ar/Catalogue/MarkerCorrespondance.h"
#include "app/ar/Catalogue/Panels/SelectedDataSetScreenController.h"
#include "app/ar/Datasets/DatasetManager.h"
#include "app/ar/Managers/ArManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/app/ar/CatalogueFlowFixture.h"

#include <fstream>

namespace {

using State = ScanCatalogueState;

// Adds shortcuts to the shared flow fixture for reaching a loaded catalogue and for reading what
// the user would see. Start stands for a launch of the app; files and preferences outlive it,
// which is what the restart tests rely on.
class ScanCatalogueFlowTest : public Testing::CatalogueFlowFixture {
protected:
    // A first start: the catalogue mode, the national cover's marker, the national edition loaded.
    void FirstRun(const std::string& edition = "national") {
        Start();
        modes->SelectDeviceReco();
        camera->Show(Cover(edition));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Loaded());
        ASSERT_EQ(loaded, true);
    }

    // The panels on screen, by their objects' names.
    std::vector<std::string> ShownPanels() const {
        // A panel without a canvas counts as hidden. The names come in the order of the flow's own
        // list of screens.
        std::vector<std::string> shown;
        for (const auto& panel : flow->Screens())
            if (panel && panel->screenCatalogueCanvas && panel->screenCatalogueCanvas->IsEnabled())
                shown.push_back(panel->GetSceneObject().GetName());
        return shown;
    }

    // Finds the loading panel by its type; the result is null if the flow has none, and the
    // callers use it without checking.
    SelectedDataSetScreenController* LoadPanel() const {
        for (const auto& panel : flow->Screens())
            if (auto* found = dynamic_cast<SelectedDataSetScreenController*>(panel.Get())) return found;
        return nullptr;
    }

    bool PartsLeft() const {
        // Looks at the top level of the data folder only. The extension is the last suffix, so
        // national.dat.part counts and national.dat does not.
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            if (entry.path().extension() == ".part") return true;
        return false;
    }
};

TEST_F(ScanCatalogueFlowTest, TheFirstRunDownloadsBothFilesAndTheNextGoesStraightToLoadingWithoutAny) {
    Start();
    EXPECT_EQ(flow->currentScanCatalogueState, State::None) << "the app starts in the label mode";
    modes->SelectDeviceReco();
    EXPECT_EQ(flow->currentScanCatalogueState, State::Marker) << "nothing remembered: identification";
    EXPECT_TRUE(flow->markerObject->IsActiveSelf());
    // One frame lets the panels follow the state, which had already changed within the call above.
    harness->Step();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"CatalogueIdentification"});

    camera->Show(Cover("national"));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(loaded, true);
    EXPECT_EQ(Remembered(), "national");
    EXPECT_EQ(Targets().size(), 40u);
    EXPECT_EQ(Local("national.xml"), Drawn("national.xml"));
    EXPECT_EQ(Local("national.dat"), Drawn("national.dat"));
    // The scene description is not covered by the loaded answer, so it may arrive later and is
    // waited for separately.
    EXPECT_TRUE(StepUntil([&] { return Local("national.json") == Drawn("national.json"); }));
    EXPECT_TRUE(harness->Log().Contains("Try to Load => national"));
    EXPECT_TRUE(harness->Log().Contains("New Version available"));
    EXPECT_EQ(LoadPanel()->currentDataSetScreenState,
              SelectedDataSetScreenController::DataSetScreenState::Success);

    Start(); // a restart of the app: the catalogue is remembered
    // With no cover in view, only the remembered name can lead to a catalogue.
    camera->ShowNothing();
    modes->SelectDeviceReco();
    EXPECT_EQ(flow->currentScanCatalogueState, State::LoadDataSet);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(loaded, true);
    EXPECT_EQ(Targets().size(), 40u);
    EXPECT_TRUE(harness->Log().Contains("Up to date"));
    EXPECT_FALSE(harness->Log().Contains("New Version available"));
    EXPECT_FALSE(harness->Log().Contains(".dat.part")) << "nothing of the dataset was fetched";
}

TEST_F(ScanCatalogueFlowTest, AVersionThatMovedIsDownloadedAgainOnTheWayToLoading) {
    FirstRun();
    // Raises the published version while the local files keep the old one; the check at the end
    // shows that the local version follows to 1.
    Publish("national", "1");
    Start();
    modes->SelectDeviceReco();
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(loaded, true);
    EXPECT_TRUE(harness->Log().Contains("New Version available"));
    EXPECT_EQ(DatasetManager::Instance()->GetLocalDatasetVersion("national"), 1);
}

TEST_F(ScanCatalogueFlowTest, AFetchThatFailsShowsTheToastForgetsTheCatalogueAndKeepsTheOldFilesWhole) {
    // Both files of the pair are hit, and the fault is either a cut transfer or an error status.
    // In each case neither local file may change, since a new .xml beside an old .dat would be a
    // mixed dataset.
    const char* faults[] = {
        R"({"route":"/files/data/zev21/Datasets21/national.dat","truncate":true})",
        R"({"route":"/files/data/zev21/Datasets21/national.xml","status":404})",
        R"({"route":"/files/data/zev21/Datasets21/national.dat","status":500})",
    };
    FirstRun();
    // Without a newer version the flow would find the files up to date and never run into the
    // faults.
    Publish("national", "1");
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        // Each failure makes the app forget the catalogue, so every round has to remember it again
        // to reach loading without a cover.
        preferences->SetString(Static::AppData::DatasetPreviouslySelectedKey, "national");
        Inject(fault);
        Start();
        modes->SelectDeviceReco();
        ASSERT_TRUE(StepUntil([&] { return Toast() == "impossible de charger le catalogue"; }));
        EXPECT_EQ(Remembered(), "");
        EXPECT_EQ(flow->currentScanCatalogueState, State::LoadDataSet);
        // The state stays at loading and the overlay stays up until the toast's button is pressed;
        // only then does the flow go back to identification.
        EXPECT_TRUE(flow->loading) << "the loading overlay waits for the user";
        EXPECT_TRUE(Targets().empty());
        EXPECT_EQ(Local("national.xml"), Drawn("national.xml"));
        EXPECT_EQ(Local("national.dat"), Drawn("national.dat"));
        EXPECT_FALSE(PartsLeft());
        // "Annuler" goes back to identification.
        toasts->GetCurrentToast()->onButtonClick();
        EXPECT_TRUE(StepUntil([&] { return flow->currentScanCatalogueState == State::Marker; }));
        EXPECT_FALSE(flow->loading);
        // Clears this round's fault so that the next round meets its own fault alone.
        ASSERT_EQ(backend.Client().Delete("/_faults")->status, 204);
    }
}

TEST_F(ScanCatalogueFlowTest, TheMarkerOfAnotherEditionIsIgnoredWhileLoadingAndSwitchesAfterAChange) {
    FirstRun("national");
    camera->Show(Cover("regional"));
    // The log line proves that the regional marker was really seen and turned down. Without it, an
    // unchanged catalogue could just mean that the camera had found nothing yet.
    EXPECT_TRUE(Film([&] { return harness->Log().Contains("Not in right state"); }));
    EXPECT_EQ(Remembered(), "national");
    EXPECT_EQ(Targets().front(), "national-couverture");

    // The user changes catalogue, then shows the other cover.
    ASSERT_TRUE(LookAway());
    // Drops the first load's answer, so the check below cannot pass on a stale true.
    loaded.reset();
    flow->ResetScanCatalogueExperience();
    EXPECT_TRUE(Film([&] { return flow->currentScanCatalogueState == State::Marker; }));
    camera->Show(Cover("regional"));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(loaded, true);
    EXPECT_EQ(Remembered(), "regional");
    const auto names = Targets();
    ASSERT_EQ(names.size(), 28u);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    for (const auto& name : names) EXPECT_EQ(name.rfind("regional-", 0), 0u) << name;
}

TEST_F(ScanCatalogueFlowTest, TheCoverIsRecognisedInsteadOfTheMarker) {
    Start();
    modes->SelectDeviceReco();
    // Switches from the marker to the covers' own dataset, whose targets are named after the
    // catalogues they select.
    flow->ScanEnter(AppScenes::CatalogueScanView::CoversDataSet);
    EXPECT_TRUE(Film([&] {
        return Targets() == std::vector<std::string>{"national", "regional"};
    })) << "the covers' dataset is loaded";
    EXPECT_FALSE(flow->loading);
    harness->Step();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"CatalogueCover"});
    camera->Show(Cover("regional"));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(loaded, true);
    EXPECT_EQ(Remembered(), "regional");
    // The filmed cover carries its marker too. The refusal in the log shows that the marker was
    // seen in this state and ignored, so the selection came from the image.
    EXPECT_TRUE(harness->Log().Contains("Not in right state")) << "its marker was not what selected it";
    EXPECT_EQ(Targets().size(), 28u);
}

TEST_F(ScanCatalogueFlowTest, ADatasetThatDoesNotLoadShowsTheFailureAndIsForgotten) {
    FirstRun();
    // The temporary stream closes at the end of the statement, so the damage is on disk before the
    // restart. The published version has not moved, so no download repairs the file on the way.
    std::ofstream(data / "national.dat", std::ios::binary | std::ios::trunc) << "damaged";
    Start();
    modes->SelectDeviceReco();
    ASSERT_TRUE(Loaded());
    // Unlike a failed fetch, a failed load gives an answer: the callback gets false, the panel
    // shows the failure, no toast appears and the overlay goes away by itself.
    EXPECT_EQ(loaded, false);
    EXPECT_EQ(LoadPanel()->currentDataSetScreenState,
              SelectedDataSetScreenController::DataSetScreenState::Fail);
    EXPECT_EQ(Remembered(), "");
    EXPECT_EQ(Toast(), "") << "the panel tells it";
    EXPECT_FALSE(flow->loading);
    EXPECT_TRUE(Targets().empty());
    EXPECT_TRUE(harness->Log().Contains("<color=red>DataSet isn't loaded</color>", Engine::LogLevel::Error));

    // Leaves and enters the mode again within the same run; with the name forgotten, the flow has
    // to ask for a cover instead of retrying the damaged dataset.
    modes->SelectCloudReco();
    harness->Step(2);
    modes->SelectDeviceReco();
    EXPECT_EQ(flow->currentScanCatalogueState, State::Marker) << "identification again";
}

TEST_F(ScanCatalogueFlowTest, LeavingTheCatalogueModeUnloadsEveryTarget) {
    FirstRun();
    flow->ExperienceRunEnter();
    // Cleared so that the message awaited below can come only from this departure.
    harness->Log().Clear();
    modes->SelectBarCode();
    EXPECT_TRUE(
        StepUntil([&] { return harness->Log().Contains("<color=blue> Catalogue Disabled </color>"); }));
    // Counts the objects themselves, besides the tracker's datasets, because the two are released
    // separately.
    EXPECT_EQ(targets->GetSceneObject().GetChildCount(), 0u);
    EXPECT_TRUE(session->GetObjectTracker().ActiveDataSets().empty());
    EXPECT_EQ(flow->currentScanCatalogueState, State::None);
    EXPECT_TRUE(ShownPanels().empty());
    EXPECT_FALSE(flow->markerObject->IsActiveSelf());
    EXPECT_FALSE(flow->loading);

    // Back before the unload has finished: the new entry takes over and its panels stay.
    modes->SelectDeviceReco();
    ASSERT_TRUE(StepUntil([&] { return Targets().size() == 40u; }));
    harness->Log().Clear();
    loaded.reset();
    // No frame runs between these two calls, so the unload started by the first is still under way
    // when the second enters the mode.
    modes->SelectCloudReco();
    modes->SelectDeviceReco();
    ASSERT_TRUE(Loaded());
    // Ten more frames give a late unload the chance to remove the new targets or hide the new
    // panel before the checks.
    harness->Step(10);
    EXPECT_EQ(Targets().size(), 40u);
    EXPECT_EQ(flow->currentScanCatalogueState, State::LoadDataSet);
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"CatalogueLoading"});
    EXPECT_FALSE(flow->loading);
}

TEST_F(ScanCatalogueFlowTest, ARememberedNameWithAPathIsRefusedAndForgotten) {
    // The explicit length of 9 keeps the zero byte and what follows it; built from the literal
    // alone, the string would stop at "nat" and test an ordinary name.
    for (const std::string& name :
         {std::string("../national"), std::string("/etc/national"), std::string("nat\0ional", 9)}) {
        SCOPED_TRACE(name);
        preferences->SetString(Static::AppData::DatasetPreviouslySelectedKey, name);
        Start();
        modes->SelectDeviceReco();
        ASSERT_TRUE(StepUntil([&] { return Toast() == "impossible de charger le catalogue"; }));
        EXPECT_EQ(Remembered(), "");
        EXPECT_TRUE(harness->Log().Contains("Refused dataset name", Engine::LogLevel::Error));
        EXPECT_TRUE(Targets().empty());
    }
}

TEST_F(ScanCatalogueFlowTest, ASceneDescriptionThatIsNotJsonLeavesThePagesTrackedWithoutIt) {
    // Stored before the first run, so the unreadable description is the only one this run can
    // fetch.
    Put("JsonSceneData21/national.json", "{ this is not json", "0");
    FirstRun();
    EXPECT_TRUE(StepUntil([&] { return harness->Log().Contains("not JSON"); }));
    EXPECT_EQ(Local("national.json"), "(none)");
    EXPECT_EQ(Targets().size(), 40u);
    // The page's image target comes from the dataset, so it must be tracked even though no
    // description could be read.
    camera->Show(Folder / "national" / "national-p04.png");
    auto* page = targets->GetSceneObject().Find("national-p04");
    ASSERT_TRUE(page);
    EXPECT_TRUE(Film([&] { return page->GetComponent<ArContent::TargetEvents>()->IsTracked(); }));
}

TEST_F(ScanCatalogueFlowTest, ACoverAlreadyInViewWhenTheModeOpensIsTakenAtOnce) {
    Start();
    camera->Show(Cover("regional"));
    // Waiting here makes sure that the marker is tracked before the mode opens. The flow then has
    // to pick up what is already in view, as it cannot count on a new found event.
    ASSERT_TRUE(Film([&] { return !session->GetTracked().empty(); })) << "the marker is tracked before";
    modes->SelectDeviceReco();
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(Remembered(), "regional");
}

TEST_F(ScanCatalogueFlowTest, LeavingReturnsToTheModeTheCatalogueWasOpenedFrom) {
    using Managers::ScanType;
    // Plain functions, not pointers to members: the sanitizer build miscompiles calls through those.
    const struct {
        void (*select)(Managers::ScanTypeManager&);
        ScanType mode;
    } cases[] = {{[](Managers::ScanTypeManager& m) { m.SelectCloudReco(); }, ScanType::Cloud},
                 {[](Managers::ScanTypeManager& m) { m.SelectBarCode(); }, ScanType::BarCode}};
    Start();
    // Both cases run in one session, so the second also shows that the mode to return to is
    // replaced on each entry and not kept from the first.
    for (const auto& c : cases) {
        c.select(*modes);
        modes->SelectDeviceReco();
        EXPECT_EQ(flow->previousScanType, c.mode);
        flow->LeaveScanCatalogue();
        EXPECT_EQ(modes->CurrentScanType, c.mode);
        // The mode changes within the call, but the panels may take some frames to disappear.
        EXPECT_TRUE(StepUntil([&] { return ShownPanels().empty(); }));
    }
}

TEST_F(ScanCatalogueFlowTest, ATouchedWineReachesTheArSessionByItsObjectOrItsEan) {
    Start();
    // The number between the underscores is the EAN: this name yields 3401234567890, as the log
    // line below confirms.
    Engine::SceneObject& bottle = Engine::SceneObject::Create("SM_3401234567890_bouteille");
    EXPECT_FALSE(flow->OnItemClick(bottle)) << "nobody listens yet";
    // The listener lives in a separate scene and gets a frame to start; after that the same click
    // on the same object returns true.
    harness->EmptyScene("Session").CreateObject("ArManager").AddComponent<Managers::ArManager>();
    harness->Step();
    EXPECT_TRUE(flow->OnItemClick(bottle));
    EXPECT_TRUE(harness->Log().Contains("<color=green> Invoke Event = 3401234567890</color>"));
    // Ends in 1 where the bottle's number ends in 0, so the log line of the first click cannot
    // satisfy this check.
    EXPECT_TRUE(flow->OnItemClickEan("3401234567891"));
    EXPECT_TRUE(harness->Log().Contains("<color=green> Invoke Event = 3401234567891</color>"));
}

TEST(MarkerCorrespondanceTest, OnlyNumberedEntriesThatNameADatasetSelectOne) {
    // Instances count from 1, so instance 3 is the third entry, "regional". Instance 2 falls on
    // the empty entry, while 0, 4 and -1 lie outside the list; all four select nothing.
    const MarkerCorrespondance markers{{"national", "", "regional"}};
    const std::pair<int, std::optional<std::string>> cases[] = {{0, std::nullopt}, {1, "national"},
                                                                {2, std::nullopt}, {3, "regional"},
                                                                {4, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [instance, dataset] : cases) EXPECT_EQ(markers.DataSetOf(instance), dataset) << instance;
}

TEST_F(ScanCatalogueFlowTest, TheDownloadPercentageShowsUntilAFileEnds) {
    Start();
    const struct {
        int value;
        // 100 gives an empty text and not "100%", so the label disappears when a file is complete.
        const char* shown;
    } cases[] = {{0, "0%"}, {42, "42%"}, {99, "99%"}, {100, ""}};
    for (const auto& c : cases) {
        flow->UpdateProgress(c.value);
        EXPECT_EQ(flow->percentageText->GetText(), c.shown) << c.value;
    }
}

} // namespace
