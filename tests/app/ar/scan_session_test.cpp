/*
 * Drives the scan screen through its barcode, cloud and device modes with a faked tracker, cloud
 * service, camera, barcode reader and network. The fixture installs the fakes, builds the scene
 * over the catalogue and runs it past its initial mode selection; tests then alter the fakes or
 * call the managers, run frames and check the result. A barcode travels from a click through
 * camera frames and the reader to catalogue queries, then to the wine sheet and the history. A
 * cloud result leads to a wine panel, or to a list of similar labels. Frames must run between
 * cause and check wherever the work is spread over time.
 */
#include "app/api/ApiHelpers.h"
#include "app/ar/Helpers/RecognitionSwitch.h"
#include "app/ar/Managers/ArManager.h"
#include "app/ar/Managers/CloudRecoManager.h"
#include "app/ar/Managers/ScanTypeManager.h"
#include "app/ar/Scanning/BarCodeScanner.h"
#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Screen/ArScene/ScannerScreen.h"
#include "app/gui/Screen/ArScene/SimilarTargetsScreen.h"
#include "app/lists/History/HistoryManager.h"
#include "app/scenes/ScannerView.h"
#include "engine/ui/Text.h"
#include "tests/app/ar/ArFakes.h"
#include "tests/support/app/CatalogueScene.h"

#include <gtest/gtest.h>

namespace {

using Engine::Net::FakeTransport;
using Gui::Screen::ArScene::ScannerScreen;
using Managers::ScanType;

constexpr const char* Base = "http://catalogue.test/api/";
constexpr const char* Ean = "3760000000017";

// Pastes the EAN in unescaped, so it must hold no quotes or backslashes. WineJson(7,
// "3760000000017") gives id 7 as a number, the EAN as a string and the libelle "Château 7".
std::string WineJson(int id, const std::string& ean) {
    return R"({"id": )" + std::to_string(id) + R"(, "ean": ")" + ean + R"(", "libelle": "Château )" +
           std::to_string(id) + R"("})";
}
// The body starts as "[", so a size above 1 means a wine is already in and a comma is due. An
// empty list gives "[]", the answer for no match.
std::string Wines(std::initializer_list<std::pair<int, std::string>> wines) {
    std::string body = "[";
    for (const auto& [id, ean] : wines) body += (body.size() > 1 ? "," : "") + WineJson(id, ean);
    return body + "]";
}

// The catalogue's main scene with the AR scene over it, on a fake AR platform.
struct ScanSessionTest : ::testing::Test {
    Testing::CatalogueScene app;
    // The fakes are shared with the platform, so a test can change the tracker, cloud or camera
    // after SetUp and the scene meets the change.
    std::shared_ptr<Testing::FakeTracker> tracker = std::make_shared<Testing::FakeTracker>();
    std::shared_ptr<Testing::FakeCloud> cloud = std::make_shared<Testing::FakeCloud>();
    std::shared_ptr<Testing::FakeCamera> camera = std::make_shared<Testing::FakeCamera>();
    // Maps a fake frame's byte to the text the reader finds in it: with {1, Ean}, Frame(1) reads
    // as Ean. Each reader copies the map when it is made, so fill it before selecting the barcode
    // mode.
    std::map<std::uint8_t, std::string> codes;
    std::vector<std::string> history;
    int readersMade = 0;
    // This pointer and the four after it refer to objects of the running scene and own nothing;
    // they are set in SetUp and are of no use once the scene is unloaded.
    Engine::Scene* arScene = nullptr;
    Managers::ScanTypeManager* modes = nullptr;
    Managers::ArManager* ar = nullptr;
    BarCodeScanner* scanner = nullptr;
    Gui::Screen::ArScene::ScannerScreen* overlay = nullptr;

    // The order matters: the platform is filled before the scene that uses it is built, the scene
    // gets a frame before the start is announced, and the initial mode selection is over before a
    // test begins.
    void SetUp() override {
        auto& platform = Ar::Session::ArPlatform::Current();
        platform.objectTracker = tracker;
        platform.cloudRecognition = cloud;
        platform.camera = camera;
        // Counts readers as well as making them, so a test can tell whether an activation built a
        // new one or kept the old.
        platform.makeBarcodeReader = [this] {
            ++readersMade;
            auto reader = std::make_unique<Testing::FakeReader>();
            reader->codes = codes;
            return reader;
        };
        arScene = &app.harness.BuildScene("ARScene", &AppScenes::ScannerView::Build);
        modes = Managers::ScanTypeManager::Instance();
        ar = Managers::ArManager::Instance();
        scanner = BarCodeScanner::Instance();
        overlay = arScene->Find("Scanner")->GetComponent<Gui::Screen::ArScene::ScannerScreen>();
        // Each wine the scan records, as the history manager is told it (it keeps each EAN once).
        arScene->CreateObject("History").AddComponent<History::HistoryManager>().onHistoryListChanged.Add(
            [this](const std::vector<std::string>& eans) { history.push_back(eans.front()); });
        app.harness.Step();
        platform.NotifyStarted();
        // 0.6 s passes the half second after which the scene selects its first mode, so a test's
        // own selection is not mixed up with that one.
        app.harness.Advance(0.6);
        // Drops what the start-up logged, so that a message found by a test was written during the
        // test.
        app.harness.Log().Clear();
    }

    // Asks for activity in the hierarchy, so an object under a hidden parent counts as inactive
    // even if its own flag is on. The path must exist, as the result of Find is used directly.
    bool Active(const char* path) const { return arScene->Find(path)->IsActiveInHierarchy(); }
    std::string Message() const { return overlay->messageText->GetText(); }
    std::size_t SentTo(const std::string& url) const {
        std::size_t n = 0;
        for (const auto& sent : app.fake->Sent()) n += sent.url == url;
        return n;
    }
    // Photographs a barcode: each frame of the burst comes from `frames`.
    void Photo(std::vector<std::optional<Ar::Session::CameraImage>> frames) {
        // Appended to whatever the camera still holds, so frames left from an earlier burst would
        // be served first. The list may be shorter than the burst.
        for (auto& frame : frames) camera->frames.push_back(std::move(frame));
        scanner->OnClick();
        // One step per frame of the burst and two to spare, so the burst is over when Photo
        // returns.
        app.harness.Step(BarCodeScanner::Instance()->frameNumber + 2);
    }
};

// No mode is selected here: what is checked is the state that SetUp's 0.6 s leave behind.
TEST_F(ScanSessionTest, TheSceneStartsInCloudModeHalfASecondAfterItAppears) {
    EXPECT_EQ(modes->CurrentScanType, ScanType::Cloud);
    EXPECT_TRUE(cloud->enabled) << "the activator selected cloud recognition";
    EXPECT_TRUE(overlay->IsDisplay());
    EXPECT_EQ(Message(), "");
    EXPECT_FALSE(Active("Scanner/BarCode"));
    EXPECT_TRUE(Active("ArManagers/CloudReco"));
}

TEST_F(ScanSessionTest, EveryModeSwitchSetsItsObjectsFramingAndInstruction) {
    struct Step {
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // they get the manager as an argument.
        void (*select)(Managers::ScanTypeManager&);
        ScanType mode;
        const char* message;
        bool barcode, cloudOn;
    };
    // Starting from cloud, the six steps take each ordered pair of the three modes once: cloud to
    // barcode, barcode to device, device to cloud, cloud to device, device to barcode, barcode to
    // cloud. A switch that leaves something over from the previous mode therefore shows up.
    const Step steps[] = {
        {[](Managers::ScanTypeManager& m) { m.SelectBarCode(); }, ScanType::BarCode, overlay->BarCodeText,
         true, false},
        {[](Managers::ScanTypeManager& m) { m.SelectDeviceReco(); }, ScanType::Device, overlay->DeviceText,
         false, false},
        {[](Managers::ScanTypeManager& m) { m.SelectCloudReco(); }, ScanType::Cloud, "", false, true},
        {[](Managers::ScanTypeManager& m) { m.SelectDeviceReco(); }, ScanType::Device, overlay->DeviceText,
         false, false},
        {[](Managers::ScanTypeManager& m) { m.SelectBarCode(); }, ScanType::BarCode, overlay->BarCodeText,
         true, false},
        {[](Managers::ScanTypeManager& m) { m.SelectCloudReco(); }, ScanType::Cloud, "", false, true},
    };
    int started = 0, left = 0;
    std::vector<ScanType> previous;
    modes->deviceRecoObject.onStartScanCatalogueExperience = [&](ScanType from) {
        ++started;
        previous.push_back(from);
    };
    modes->deviceRecoObject.onDisableScanCatalogue = [&] { ++left; };
    std::vector<ScanType> heard;
    // Added after SetUp, so the initial selection of the cloud mode is not among those heard.
    modes->onScanTypeChanged.Add([&](ScanType t) { heard.push_back(t); });
    for (const Step& s : steps) {
        s.select(*modes);
        app.harness.Step();
        SCOPED_TRACE(static_cast<int>(s.mode));
        EXPECT_EQ(modes->CurrentScanType, s.mode);
        EXPECT_EQ(Message(), s.message);
        EXPECT_EQ(Active("Scanner/BarCode"), s.barcode);
        EXPECT_EQ(Active("Scanner/Viewfinder/BarcodeBackground"), s.barcode);
        EXPECT_EQ(Active("Scanner/Viewfinder/LargeCorners"), !s.barcode);
        EXPECT_EQ(Active("Scanner/Viewfinder/ScanLine"), !s.barcode);
        EXPECT_EQ(Active("ArManagers/CloudReco"), s.cloudOn);
        EXPECT_EQ(cloud->enabled, s.cloudOn);
    }
    EXPECT_EQ(heard.size(), std::size(steps));
    EXPECT_EQ(started, 2);
    // The callback is given the mode being left: the table enters the device mode first from
    // barcode, then from cloud.
    EXPECT_EQ(previous, (std::vector<ScanType>{ScanType::BarCode, ScanType::Cloud}));
    EXPECT_EQ(left, 2) << "leaving the catalogue mode, to cloud then to barcode";

    // The table ended in cloud, so the first call is a real switch and the second is not. The
    // totals go from 2 to 3 starts and from 6 to 7 announcements, so the repeat is not announced
    // either.
    modes->SelectDeviceReco();
    modes->SelectDeviceReco();
    EXPECT_EQ(started, 3) << "a second selection of the catalogue mode does nothing";
    EXPECT_EQ(heard.size(), std::size(steps) + 1);
}

TEST_F(ScanSessionTest, HidingTheBackgroundThenChangingModeBringsTheFramingBackButNotTheText) {
    overlay->EnableBackground(false);
    EXPECT_FALSE(Active("Scanner/Message"));
    modes->SelectDeviceReco();
    EXPECT_TRUE(Active("Scanner/Viewfinder/LargeCorners"));
    EXPECT_TRUE(Active("Scanner/Viewfinder/ScanLine"));
    // The device mode has an instruction of its own, yet selecting it leaves the message object
    // hidden by EnableBackground(false).
    EXPECT_FALSE(Active("Scanner/Message"));
}

TEST_F(ScanSessionTest, TheScanLineSweepsTheViewfinderBackAndForthAndPausesWhileHidden) {
    auto& line = *overlay->scanLine.Get();
    // Positions are measured from the viewfinder's middle, so the line may travel between -half
    // and +half.
    const float half = overlay->container->GetRect().height / 2;
    ASSERT_GT(half, 0);
    const auto y = [&] { return line.GetAnchoredPosition().y; };
    // A 3 s leg each way: half a cycle later the line is as far on the other side of the middle.
    float lowest = half, highest = -half;
    // A round lasts 3 s plus 1/6 s, or 19 sixths, in a cycle of 36 sixths. As 19 and 36 share no
    // factor, the 36 rounds sample 36 different points of the cycle, 1/6 s apart, and so come
    // close to both ends wherever the line began.
    for (int i = 0; i < 36; ++i) {
        const float before = y();
        app.harness.Advance(ScannerScreen::SweepSeconds);
        EXPECT_NEAR(y(), -before, half * 0.03f);
        lowest = std::min(lowest, y());
        highest = std::max(highest, y());
        app.harness.Advance(1.0 / 6);
    }
    EXPECT_GT(highest, half * 0.9f);
    EXPECT_LT(lowest, -half * 0.9f);
    EXPECT_LE(highest, half);
    overlay->Display(false);
    const float paused = y();
    app.harness.Advance(1);
    // Compared exactly, without the tolerance used above: a hidden line must not move at all.
    EXPECT_EQ(y(), paused);
    overlay->Display(true);
    app.harness.Advance(0.5);
    EXPECT_NE(y(), paused);
}

TEST_F(ScanSessionTest, ABurstDecodesFiveFramesAndGoesOnPastABadOne) {
    codes = {{1, Ean}, {2, Ean}};
    modes->SelectBarCode();
    app.harness.Step();
    std::vector<std::string> found;
    scanner->onBarCodeFound.Add([&](const std::string& code) { found.push_back(code); });
    // One frame for each outcome: 1 is read, 255 makes the decoder fail, nullopt is a missing
    // camera frame, 0 has no entry in the codes, and 2 is read. Five grabs thus give two finds,
    // the second of them after both failures.
    camera->frames = {Testing::FakeCamera::Frame(1), Testing::FakeCamera::Frame(255), std::nullopt,
                      Testing::FakeCamera::Frame(0), Testing::FakeCamera::Frame(2)};
    scanner->OnClick();
    // A single frame, to look at the overlay while the burst is still going.
    app.harness.Step();
    EXPECT_TRUE(Active("Scanner/BarCode/Reading")) << "the reading overlay shows during the burst";
    app.harness.Step(BarCodeScanner::Instance()->frameNumber + 1);
    EXPECT_FALSE(Active("Scanner/BarCode/Reading"));
    EXPECT_EQ(camera->grabs, 5);
    // The same code read from two frames is reported twice; the scanner does not merge repeats.
    EXPECT_EQ(found, (std::vector<std::string>{Ean, Ean}));
    EXPECT_TRUE(app.harness.Log().Contains(std::string("DECODED TEXT FROM QR: ") + Ean));
    EXPECT_TRUE(app.harness.Log().Contains("decoder failure", Engine::LogLevel::Warning));
    EXPECT_TRUE(app.harness.Log().Contains("no camera frame", Engine::LogLevel::Warning));
}

TEST_F(ScanSessionTest, SwitchingModeDuringABurstStopsItAndTheNextActivationHidesTheOverlay) {
    codes = {{1, Ean}};
    modes->SelectBarCode();
    app.harness.Step();
    // Taken after the barcode mode is active, so the reader made by this activation is already
    // counted.
    const int readers = readersMade;
    int found = 0;
    scanner->onBarCodeFound.Add([&](const std::string&) { ++found; });
    // All five frames are readable, so fewer than five grabs or finds can only come from the burst
    // being cut short.
    for (int i = 0; i < 5; ++i) camera->frames.push_back(Testing::FakeCamera::Frame(1));
    scanner->OnClick();
    app.harness.Step(2);
    modes->SelectCloudReco();
    // Six more frames would be enough to finish the burst if it were still running.
    app.harness.Step(6);
    EXPECT_LT(camera->grabs, 5);
    EXPECT_LT(found, 5);
    modes->SelectBarCode();
    EXPECT_EQ(readersMade, readers + 1) << "a new reader at each activation";
    // Checked without running a frame: the activation itself hides the overlay that the
    // interrupted burst left showing.
    EXPECT_FALSE(Active("Scanner/BarCode/Reading"));
}

TEST_F(ScanSessionTest, APhotoDoesNothingWhenTheCameraRefusedRgbFrames) {
    // Must come before the mode is selected, because the pixel format is asked for on activation;
    // the error is in the log as soon as SelectBarCode returns.
    camera->acceptsRgb = false;
    modes->SelectBarCode();
    EXPECT_TRUE(
        app.harness.Log().Contains("Failed to register pixel format RGB888", Engine::LogLevel::Error));
    // Runs frames for a whole burst, so the zero grabs below are not just a burst that had no time
    // to start.
    Photo({Testing::FakeCamera::Frame(1)});
    EXPECT_EQ(camera->grabs, 0);
}

// A barcode through the three catalogue queries: ean[], then eanMultiple, then eanCarton. Answers are kept
// by URL for the run, so each case reads its own code.
TEST_F(ScanSessionTest, ABarcodeOpensTheSheetOnTheFirstQueryWithExactlyOneMatch) {
    struct Case {
        const char* name;
        std::string code;
        std::string ean, multiple, carton; // each query's answer
        int sheetId;                       // 0: no sheet
        // How many requests the chain is expected to send before it stops.
        int queries;
    };
    const std::string none = "[]";
    // A two-digit id completes the EAN to 13 digits: one(15) answers with 3760000000115. It
    // differs from the scanned code, so the two can be told apart in the history.
    auto one = [](int id) { return Wines({{id, "37600000001" + std::to_string(id)}}); };
    const std::string two = Wines({{7, "3760000000017"}, {9, "3760000000024"}});
    // Only an empty answer leads to the next query. With several matches by EAN the chain stops
    // after one request and shows nothing, although the two later queries have one match each
    // ready.
    const Case cases[] = {
        {"one by EAN", "3000000000011", one(11), none, none, 11, 1},
        {"several by EAN", "3000000000012", two, one(12), one(13), 0, 1},
        {"none, then one in a multi-pack", "3000000000013", none, one(14), none, 14, 2},
        {"none, none, then one in a carton", "3000000000014", none, none, one(15), 15, 3},
        {"none in any query", "3000000000015", none, none, none, 0, 3},
        {"none, then several", "3000000000016", none, two, one(16), 0, 2},
    };
    modes->SelectBarCode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three answers are registered even when fewer queries are expected, so a query too
        // many would get a normal answer and show in the request count.
        app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(c.code),
                          {.body = c.ean});
        app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByMultipleEanUrl(c.code),
                          {.body = c.multiple});
        app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByCartonEanUrl(c.code),
                          {.body = c.carton});
        const std::size_t sent = app.fake->Sent().size();
        // Clears the sheet and the history of the previous case; otherwise an old wine could pass
        // for this case's result.
        app.wineScreen->wine.reset();
        app.wineScreen->Display(false);
        history.clear();
        ar->OnBarCodeFound(c.code);
        app.Settle(8);
        EXPECT_EQ(app.fake->Sent().size() - sent, static_cast<std::size_t>(c.queries));
        if (c.sheetId) {
            ASSERT_TRUE(app.wineScreen->wine);
            EXPECT_EQ(app.wineScreen->wine->GetId(), c.sheetId);
            EXPECT_TRUE(app.wineScreen->IsDisplay());
            // The history gets the EAN of the wine found, not the code scanned: scanning
            // 3000000000014 records 3760000000115.
            EXPECT_EQ(history, std::vector<std::string>{app.wineScreen->wine->GetEan()});
        } else {
            EXPECT_FALSE(app.wineScreen->wine);
            EXPECT_TRUE(history.empty());
        }
    }
}

TEST_F(ScanSessionTest, AFailedQueryEndsTheChainWithoutASheet) {
    const std::string code = "3000000000020";
    app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(code),
                      FakeTransport::Failure(Engine::Net::NetworkError::NoConnection));
    const std::size_t sent = app.fake->Sent().size();
    ar->OnBarCodeFound(code);
    app.Settle(8);
    // A failed request is not taken for an empty answer: the multi-pack and carton queries are not
    // sent.
    EXPECT_EQ(app.fake->Sent().size() - sent, 1u);
    EXPECT_FALSE(app.wineScreen->wine);
}

TEST_F(ScanSessionTest, CodesThatAreNoEan13AreNeverLookedUp) {
    // In turn: 12 digits, 14 digits, a letter among 13 characters, a full EAN followed by text
    // that would add a parameter to the query URL, and nothing at all.
    for (const char* code : {"376000000001", "37600000000170", "37600000000a7", "3760000000017&x=1", ""}) {
        SCOPED_TRACE(code);
        const std::size_t sent = app.fake->Sent().size();
        ar->OnBarCodeFound(code);
        app.Settle();
        EXPECT_EQ(app.fake->Sent().size(), sent);
        EXPECT_TRUE(app.harness.Log().Contains("an EAN-13 has 13 digits", Engine::LogLevel::Warning));
    }
}

TEST_F(ScanSessionTest, ABarcodeIsIgnoredWhileTheTrackerIsStopped) {
    tracker->active = false;
    const std::size_t sent = app.fake->Sent().size();
    ar->OnBarCodeFound(Ean);
    app.Settle();
    EXPECT_EQ(app.fake->Sent().size(), sent);
    // The find is logged even though the stopped tracker keeps it from being looked up.
    EXPECT_TRUE(app.harness.Log().Contains("ON BARCODE FOUND"));
}

TEST_F(ScanSessionTest, ABurstEndToEndOpensTheSheetOncePerDelivery) {
    codes = {{1, Ean}};
    app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(Ean),
                      {.body = Wines({{7, Ean}})});
    modes->SelectBarCode();
    // Frame 0 holds no code, so the burst delivers Ean twice, from the first and third frames.
    Photo({Testing::FakeCamera::Frame(1), Testing::FakeCamera::Frame(0), Testing::FakeCamera::Frame(1)});
    app.Settle();
    ASSERT_TRUE(app.wineScreen->wine);
    EXPECT_EQ(app.wineScreen->wine->GetEan(), Ean);
    EXPECT_EQ(history.size(), 2u) << "each delivery of the burst runs its own look-up";
}

TEST_F(ScanSessionTest, TheSheetOverTheCameraSuspendsRecognitionInEachModeAndResumesIt) {
    modes->SelectDeviceReco();
    ar->EnableTracking(false);
    EXPECT_FALSE(tracker->active);
    EXPECT_FALSE(cloud->enabled) << "cloud queries follow the tracker's pause";
    EXPECT_FALSE(overlay->IsDisplay());
    ar->EnableTracking(true);
    EXPECT_TRUE(tracker->active);
    EXPECT_TRUE(cloud->enabled);
    EXPECT_TRUE(overlay->IsDisplay());

    modes->SelectBarCode();
    ar->EnableTracking(false);
    // In the barcode mode the pause shows in the mode's own object, which is switched off and then
    // on again.
    EXPECT_FALSE(Active("Scanner/BarCode"));
    ar->EnableTracking(true);
    EXPECT_TRUE(Active("Scanner/BarCode"));

    modes->SelectCloudReco();
    ar->EnableTracking(false);
    EXPECT_FALSE(cloud->enabled);
    ar->EnableTracking(true);
    EXPECT_TRUE(cloud->enabled);
}

TEST_F(ScanSessionTest, ACloudTargetNamedByItsEanShowsItsPanelAndLaterResultsWaitUntilItIsLost) {
    auto& reco = *CloudRecoManager::Instance();
    std::vector<std::shared_ptr<API::Interfaces::IWineObject>> panels;
    ar->setupWineArPanel = [&](std::shared_ptr<API::Interfaces::IWineObject> wine) {
        panels.push_back(wine);
    };
    app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(Ean),
                      {.body = Wines({{7, Ean}})});
    // With empty metadata the target's name identifies the wine: the part before "_front" is
    // looked up as an EAN.
    reco.OnNewSearchResult(std::string(Ean) + "_front", "");
    // Checked before Settle, so the queries stop as soon as the target is found and do not wait
    // for the catalogue's answer.
    EXPECT_FALSE(cloud->enabled);
    app.Settle();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->GetEan(), Ean);
    EXPECT_EQ(history, std::vector<std::string>{Ean});

    const std::size_t sent = app.fake->Sent().size();
    // No loss was reported since the first target, so this other EAN must not cause a request.
    reco.OnTrackingFound("3760000000024", true);
    app.Settle();
    EXPECT_EQ(app.fake->Sent().size(), sent) << "a result while tracking is ignored";

    reco.OnTrackingLost();
    EXPECT_TRUE(cloud->enabled);
    EXPECT_FALSE(ar->IsTracking());
    // The same label counts as new after the loss and gets its panel a second time.
    reco.OnTrackingFound(Ean, true); // found again
    app.Settle();
    EXPECT_EQ(panels.size(), 2u);
}

TEST_F(ScanSessionTest, ACloudAnswerAfterTheTargetWasLostIsDropped) {
    std::vector<std::string> panels;
    ar->setupWineArPanel = [&](auto wine) { panels.push_back(wine->GetEan()); };
    // The answer takes 1 s, so the loss reported below falls between the request and its answer;
    // the 1.5 s that follow let it arrive with no target left to show it on.
    app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(Ean),
                      {.body = Wines({{7, Ean}}), .delay = 1});
    ar->OnCloudTrackingFound(Ean, true);
    ar->OnCloudTrackingLost();
    app.harness.Advance(1.5);
    EXPECT_TRUE(panels.empty());
}

TEST_F(ScanSessionTest, SimilarLabelsAreListedWithoutDuplicatesAndUnknownOnesSkipped) {
    auto& similar = *ar->similarTargetsScreen.Get();
    const std::string a = "3760000000017", b = "3760000000024", c = "3760000000031";
    app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(a),
                      {.body = Wines({{1, a}})});
    // An empty answer makes b a label the catalogue does not know.
    app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(b), {.body = "[]"});
    app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(c),
                      {.body = Wines({{3, c}})});
    // The metadata names a, b, a, c; false tells the manager that this is metadata and not an EAN.
    ar->OnCloudTrackingFound(
        R"({"similarTarget": [")" + a + R"(", ")" + b + R"(", ")" + a + R"(", ")" + c + R"("]})", false);
    app.Settle();
    EXPECT_TRUE(similar.IsDisplay());
    // The screen's own list drops the second a and keeps the order of first appearance. It still
    // holds the unknown b, which is left out only among the rows.
    EXPECT_EQ(*similar.GetObject(), (std::vector<std::string>{a, b, c}));
    std::vector<int> listed;
    const Engine::SceneObject& list = similar.wineList->GetSceneObject();
    // Inactive children are passed over, as they are not rows the user sees.
    for (std::size_t i = 0; i < list.GetChildCount(); ++i)
        if (const auto& item = list.GetChild(i); item.IsActiveSelf())
            listed.push_back(
                item.GetComponent<Gui::Builders::Components::WineListItemBuilder>()->GetObject()->GetId());
    EXPECT_EQ(listed, (std::vector<int>{1, 3}));

    // The target lost while the list shows: nothing is reset.
    ar->OnCloudTrackingLost();
    EXPECT_TRUE(ar->IsTracking());
    // Closing the list is what brings back the queries and the viewfinder, since the loss alone
    // did not.
    similar.OnCloseButtonClick();
    EXPECT_FALSE(similar.IsDisplay());
    EXPECT_TRUE(cloud->enabled);
    EXPECT_TRUE(overlay->IsDisplay());
}

TEST_F(ScanSessionTest, MetadataWithNoSimilarLabelsTurnsRecognitionBackOnButWaitsForTheLoss) {
    // An empty list, an object without the expected key, and text that does not parse must all end
    // the same way.
    for (const char* metadata : {R"({"similarTarget": []})", R"({"other": 1})", "not json"}) {
        SCOPED_TRACE(metadata);
        // Ends the tracking left by the previous round; a result that comes while tracking is
        // ignored.
        ar->OnCloudTrackingLost();
        ar->OnCloudTrackingFound(metadata, false);
        EXPECT_TRUE(cloud->enabled);
        EXPECT_TRUE(ar->IsTracking());
        EXPECT_FALSE(ar->similarTargetsScreen->IsDisplay());
    }
}

TEST_F(ScanSessionTest, ALabelLostUnderTheSheetLeavesRecognitionToTheSheetsGoing) {
    modes->SelectCloudReco();
    ar->OnCloudTrackingFound(Ean, true);
    // Stands for the sheet opening over the camera while the label is still tracked.
    ar->EnableTracking(false);
    ar->OnCloudTrackingLost();
    // The loss is taken into account at once, but turning recognition back on is left to
    // EnableTracking(true).
    EXPECT_FALSE(ar->IsTracking());
    EXPECT_FALSE(cloud->enabled) << "no queries under the sheet";
    EXPECT_FALSE(overlay->IsDisplay()) << "the viewfinder stays under the sheet";
    ar->EnableTracking(true);
    EXPECT_TRUE(cloud->enabled);
    EXPECT_TRUE(overlay->IsDisplay());
}

// The label goes out of view while its similar labels are listed, or stays in view; then the list is closed
// or a wine picked in it.
TEST_F(ScanSessionTest, TheSimilarLabelsListLeadsBackToScanningWhetherOrNotItsLabelIsStillInView) {
    auto& similar = *ar->similarTargetsScreen.Get();
    const std::string a = "3760000000024";
    app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(a),
                      {.body = Wines({{2, a}})});
    app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(Ean),
                      {.body = Wines({{7, Ean}})});
    std::vector<std::string> panels;
    ar->setupWineArPanel = [&](auto wine) { panels.push_back(wine->GetEan()); };
    // The panel may not be set, so that is tested before asking whether it is active.
    const auto panelShown = [&] { return ar->wineArPanel && ar->wineArPanel->IsActiveSelf(); };
    struct Case {
        const char* what;
        bool lostFirst, pick;
        // Afterwards: still tracking the label, queries on, the picked wine's panel showing.
        bool tracking, queries, panel;
    };
    // The four combinations of label lost or in view and list closed or wine picked. Tracking
    // afterwards depends only on the loss, while the queries and the panel depend only on the
    // pick.
    const Case cases[] = {
        {"lost, then closed", true, false, false, true, false},
        {"lost, then a wine picked", true, true, false, true, true},
        {"in view, closed", false, false, true, true, false},
        {"in view, a wine picked", false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modes->SelectCloudReco();
        panels.clear();
        ar->OnCloudTrackingFound(R"({"similarTarget": [")" + a + R"("]})", false);
        app.Settle();
        ASSERT_TRUE(similar.IsDisplay());
        if (c.lostFirst) ar->OnCloudTrackingLost();
        EXPECT_TRUE(ar->IsTracking()) << "nothing is reset while the list shows";
        if (c.pick) {
            ASSERT_TRUE(similar.wineList->onClickItem);
            // The metadata named one label, so the first row is the one to pick. The click is made
            // by calling the list's callback with that row's wine.
            const auto& item = similar.wineList->GetSceneObject().GetChild(0);
            similar.wineList->onClickItem(
                item.GetComponent<Gui::Builders::Components::WineListItemBuilder>()->GetObject());
        } else {
            similar.OnCloseButtonClick();
        }
        EXPECT_FALSE(similar.IsDisplay());
        EXPECT_EQ(ar->IsTracking(), c.tracking);
        EXPECT_EQ(cloud->enabled, c.queries);
        EXPECT_EQ(panelShown(), c.panel);
        EXPECT_EQ(panels, c.pick ? std::vector<std::string>{a} : std::vector<std::string>{});
        // Scanning goes on: once the label is lost (if it was not), the next label found is shown.
        if (c.tracking) ar->OnCloudTrackingLost();
        // Applies only where the label was still tracked and has just been lost. A wine picked
        // after the loss keeps its panel, as no further loss was reported.
        EXPECT_FALSE(panelShown() && c.tracking) << "a panel over a lost label is hidden";
        ar->OnCloudTrackingFound(Ean, true);
        app.Settle();
        EXPECT_EQ(panels.back(), Ean);
        // Leaves nothing tracked, so the next case's label is not ignored.
        ar->OnCloudTrackingLost();
    }
}

TEST_F(ScanSessionTest, TouchedContentOpensTheSheetOfTheEanInItsName) {
    app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(Ean),
                      {.body = Wines({{7, Ean}})});
    // A name with the prefix but no EAN after it: touching it must open nothing.
    Engine::SceneObject& bare = arScene->CreateObject("SM_");
    ar->OnItemClick(bare);
    app.Settle();
    EXPECT_FALSE(app.wineScreen->wine);
    // Here the EAN stands between the prefix and a suffix, SM_3760000000017_bottle, and has to be
    // taken out of the name.
    Engine::SceneObject& named = arScene->CreateObject(std::string("SM_") + Ean + "_bottle");
    ar->OnItemClick(named);
    app.Settle();
    ASSERT_TRUE(app.wineScreen->wine);
    EXPECT_EQ(app.wineScreen->wine->GetEan(), Ean);
}

TEST_F(ScanSessionTest, UnloadingTheSceneShutsThePlatformDown) {
    int shutDowns = 0;
    // Replaces the platform's shutdown hook with a counter. It refers to a local variable, so the
    // unloading has to finish before the test returns.
    Ar::Session::ArPlatform::Current().shutDown = [&] { ++shutDowns; };
    app.harness.GetRuntime().GetScenes().UnloadAsync("ARScene");
    // The unloading is asynchronous and needs frames to complete.
    app.harness.Step(2);
    EXPECT_EQ(shutDowns, 1);
}

// A mode picked in the half second before the scene selects the label mode stays picked.
TEST(ScanStartTest, AModePickedBeforeTheInitialSelectionStays) {
    // Does without the fixture, whose SetUp already runs past the initial selection that this test
    // has to get ahead of.
    Testing::CatalogueScene app;
    auto& platform = Ar::Session::ArPlatform::Current();
    platform.objectTracker = std::make_shared<Testing::FakeTracker>();
    auto cloud = std::make_shared<Testing::FakeCloud>();
    platform.cloudRecognition = cloud;
    platform.camera = std::make_shared<Testing::FakeCamera>();
    platform.makeBarcodeReader = [] { return std::make_unique<Testing::FakeReader>(); };
    Engine::Scene& scene = app.harness.BuildScene("ARScene", &AppScenes::ScannerView::Build);
    app.harness.Step();
    platform.NotifyStarted();
    // 0.2 s is still before the half second; the 1 s after the selection then runs well past it,
    // so the delayed choice of the cloud mode has had its chance to override the barcode mode.
    app.harness.Advance(0.2);
    Managers::ScanTypeManager::Instance()->SelectBarCode();
    app.harness.Advance(1);
    EXPECT_EQ(Managers::ScanTypeManager::Instance()->CurrentScanType, ScanType::BarCode);
    EXPECT_TRUE(scene.Find("Scanner/BarCode")->IsActiveInHierarchy());
    EXPECT_FALSE(cloud->enabled);
    // The platform is reached through a static accessor and is not part of this test's scene, so
    // it is emptied here to keep these fakes from reaching a later test.
    platform.Clear();
}

} // namespace
