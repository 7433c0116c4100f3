// The wine sheet opened over the scan tab: recognition rests while it covers the camera, and the header
// covers the camera's strip above it.
#include "app/ar/Managers/ArManager.h"
#include "app/ar/Managers/ScanTypeManager.h"
#include "app/core/Managers/MainManager.h"
#include "app/gui/Screen/ArScene/ScannerScreen.h"
#include "app/scenes/ScannerView.h"
#include "engine/core/Scene.h"
#include "tests/app/ar/ArFakes.h"
#include "tests/support/app/SheetFixture.h"

namespace {

using Managers::ScanType;

// Adds the main manager, the header and a fake AR platform to the wine sheet fixture. The AR scene
// is not built here: a test opens the scan tab itself, so it can also check the sheet away from
// that tab.
class SheetOverScanTest : public Testing::SheetFixture {
public:
    SheetOverScanTest() {
        Engine::Scene& main = *harness.GetRuntime().GetScenes().Loaded().front();
        _main = &main.CreateObject("MainManager").AddComponent<Managers::MainManager>();
        _header = &main.CreateObject("Header");
        _main->mainHeader = _header;
        // The platform object is shared by the whole process. The fakes go in before any AR scene
        // exists, and the fixture keeps the tracker and the cloud to read their flags later.
        auto& platform = Ar::Session::ArPlatform::Current();
        platform.objectTracker = _tracker;
        platform.cloudRecognition = _cloud;
        platform.camera = std::make_shared<Testing::FakeCamera>();
        platform.makeBarcodeReader = [] { return std::make_unique<Testing::FakeReader>(); };
    }
    // Without this the shared platform would carry the fakes over into the next test.
    ~SheetOverScanTest() override { Ar::Session::ArPlatform::Current().Clear(); }

    // The scan tab opened: the header hidden, the AR scene loaded and running.
    void OpenScanTab() {
        // The flag and the header are set by hand to the state of an open scan tab. The platform
        // reports its start only after the scene is built and has had a step, so its objects are
        // there to react.
        _main->shouldDisplayArScene = true;
        _header->SetActive(false);
        _ar = &harness.BuildScene("ARScene", &AppScenes::ScannerView::Build);
        harness.Step();
        Ar::Session::ArPlatform::Current().NotifyStarted();
        harness.Advance(0.6);
    }
    // The second that passes lets the checks see the state after the sheet has gone.
    void CloseSheet() {
        sheet->Display(false);
        harness.Advance(1);
    }
    // _ar is null until OpenScanTab has run, so this and ScannerShown may be called only after it.
    bool Active(const char* path) const { return _ar->Find(path)->IsActiveInHierarchy(); }
    bool ScannerShown() const {
        return _ar->Find("Scanner")->GetComponent<Gui::Screen::ArScene::ScannerScreen>()->IsDisplay();
    }

    Managers::MainManager* _main = nullptr;
    Engine::SceneObject* _header = nullptr;
    Engine::Scene* _ar = nullptr;
    std::shared_ptr<Testing::FakeTracker> _tracker = std::make_shared<Testing::FakeTracker>();
    std::shared_ptr<Testing::FakeCloud> _cloud = std::make_shared<Testing::FakeCloud>();
};

TEST_F(SheetOverScanTest, TheSheetSuspendsRecognitionInEachModeAndTheHeaderCoversTheCameraMeanwhile) {
    // Each mode shows its activity in a different place, so a row pairs the selecting method with
    // its own test. The lambdas capture nothing, which lets them be plain function pointers, and
    // they get the fixture as an argument.
    struct Case {
        const char* name;
        void (Managers::ScanTypeManager::*select)();
        bool (*recognising)(SheetOverScanTest&);
    };
    const Case cases[] = {
        {"label", &Managers::ScanTypeManager::SelectCloudReco,
         [](SheetOverScanTest& t) { return t._cloud->enabled; }},
        {"catalogue", &Managers::ScanTypeManager::SelectDeviceReco,
         [](SheetOverScanTest& t) { return t._tracker->active; }},
        {"barcode", &Managers::ScanTypeManager::SelectBarCode,
         [](SheetOverScanTest& t) { return t.Active("Scanner/BarCode"); }},
    };
    OpenScanTab();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (Managers::ScanTypeManager::Instance()->*c.select)();
        harness.Step();
        // Recognition must be running first, or finding it at rest under the sheet would prove
        // nothing.
        ASSERT_TRUE(c.recognising(*this));
        Open(MakeWine());
        ASSERT_TRUE(sheet->IsDisplay());
        EXPECT_FALSE(c.recognising(*this)) << "recognition rests under the sheet";
        EXPECT_FALSE(ScannerShown());
        EXPECT_TRUE(_header->IsActiveSelf()) << "the header covers the strip above the sheet";
        // All modes run in the same scene, so each row has to end with the sheet closed.
        CloseSheet();
        EXPECT_TRUE(c.recognising(*this)) << "and starts again once it goes";
        EXPECT_TRUE(ScannerShown());
        EXPECT_FALSE(_header->IsActiveSelf()) << "the camera fills the tab again";
    }
}

TEST_F(SheetOverScanTest, AwayFromTheScanTabTheSheetLeavesTheHeaderAlone) {
    Open(MakeWine());
    EXPECT_TRUE(_header->IsActiveSelf());
    CloseSheet();
    EXPECT_TRUE(_header->IsActiveSelf()) << "no AR scene: nothing to resume";

    // The tab left while the sheet still shows: the header the tab gave back stays when the sheet goes.
    OpenScanTab();
    Open(MakeWine());
    // The tab is closed under the open sheet. Closing the sheet over a live scan tab hides the
    // header again; here that must not happen, or the next tab would be left without one.
    _main->CloseArScene();
    CloseSheet();
    EXPECT_TRUE(_header->IsActiveSelf());
}

} // namespace
