/*
 * Tests how a dataset, a pair of .xml and .dat files, is fetched, versioned, kept and uploaded.
 * Most tests publish a pair with a version text on the local backend, then start a run of the app
 * that asks for the dataset and steps frames until the callback answers. The data folder and the
 * backend outlive a run, so what a later run does shows what the earlier one saved. The manager
 * belongs to the current run and has to be created again after each NewRun.
 */
#include "app/ar/Datasets/DatasetManager.h"
#include "engine/io/FileName.h"
#include "engine/json/JsonDocument.h"
#include "sdk/cloud/FileDownload.h"
#include "tests/app/ar/CatalogueStoreFixture.h"

#include <filesystem>

namespace {

class DatasetManagerTest : public Testing::CatalogueStoreFixture {
protected:
    // Keeping the two flags apart lets a test tell a request that was refused or failed from one
    // that was never answered.
    struct Outcome {
        bool called = false;
        bool success = false;
    };

    // A run of the app that asks for the dataset once; `prepare` runs once the manager exists.
    Outcome Run(const std::string& name = "national", std::function<void(DatasetManager&)> prepare = {}) {
        // NewRun destroys the previous harness with its scene, so the manager pointer is replaced
        // here before anything uses it again.
        NewRun().BuildScene("Main", [this](Engine::Scene& scene) {
            manager = &scene.CreateObject("DatasetManager").AddComponent<DatasetManager>();
        });
        harness->Step();
        // Runs after the first frame and before the request, so a hook set here sees the request
        // from its very beginning.
        if (prepare) prepare(*manager);
        Outcome outcome;
        manager->GetDataset(name, [&outcome](bool success, const std::string&) {
            outcome = {true, success};
        });
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(StepUntil([&] { return outcome.called; })) << "no answer for " << name;
        return outcome;
    }

    // Both files get the same version text. Publishing again overwrites the pair, which is how the
    // tests move the version or change the bytes under it.
    void Publish(const std::string& xml, const std::string& dat, const std::string& version) {
        Put("Datasets21/national.xml", xml, version);
        Put("Datasets21/national.dat", dat, version);
    }

    // Looks for unfinished downloads directly in the data folder. The search is for ".part"
    // anywhere in the path, so a name with a further ending after it is found too.
    bool PartsLeft() const {
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            if (entry.path().string().find(".part") != std::string::npos) return true;
        return false;
    }

    // Valid until the next NewRun or reset of the harness, which destroys the scene that owns it.
    DatasetManager* manager = nullptr;
};

TEST_F(DatasetManagerTest, FirstRunDownloadsBothFilesAndKeepsTheVersionForTheNextRun) {
    Publish("<targets v0/>", "features v0", "0");
    auto first = Run();
    EXPECT_TRUE(first.success);
    EXPECT_EQ(Local("national.xml"), "<targets v0/>");
    EXPECT_EQ(Local("national.dat"), "features v0");
    // 0 is a real version, the first one; a dataset that the device does not have gives -1, as for
    // "regional" below.
    EXPECT_EQ(manager->GetLocalDatasetVersion("national"), 0);

    NewRun(); // the previous run quits and saves
    harness->BuildScene("Main", [this](Engine::Scene& scene) {
        manager = &scene.CreateObject("DatasetManager").AddComponent<DatasetManager>();
    });
    harness->Step();
    // This run has not asked for the dataset, so the version can only come from what the previous
    // run saved.
    EXPECT_EQ(manager->GetLocalDatasetVersion("national"), 0);
    EXPECT_EQ(manager->GetLocalDatasetVersion("regional"), -1);
}

TEST_F(DatasetManagerTest, SecondRunWithTheSameVersionDownloadsNothing) {
    Publish("<targets v0/>", "features v0", "0");
    ASSERT_TRUE(Run().success);
    // New bytes under the same version: a device that has version 0 must not fetch them.
    Publish("<targets changed/>", "features changed", "0");
    EXPECT_TRUE(Run().success);
    EXPECT_EQ(Local("national.xml"), "<targets v0/>");
    EXPECT_EQ(Local("national.dat"), "features v0");
}

TEST_F(DatasetManagerTest, AVersionThatMovedDownloadsAgain) {
    Publish("<targets v0/>", "features v0", "0");
    ASSERT_TRUE(Run().success);
    Publish("<targets v1/>", "features v1", "1");
    EXPECT_TRUE(Run().success);
    EXPECT_EQ(Local("national.xml"), "<targets v1/>");
    EXPECT_EQ(Local("national.dat"), "features v1");
    EXPECT_EQ(manager->GetLocalDatasetVersion("national"), 1);
}

TEST_F(DatasetManagerTest, AStoredVersionThatIsNotANumberCountsAsNone) {
    // With nothing on the device the pair is downloaded all the same, and recorded as version 0.
    // In the second run "1.5" is no number either, so it does not beat the stored 0; had it been
    // read as 1, the v1 files would have replaced the old ones.
    Publish("<targets v0/>", "features v0", "seven");
    ASSERT_TRUE(Run().success) << "nothing on the device: downloaded";
    EXPECT_EQ(manager->GetLocalDatasetVersion("national"), 0);
    EXPECT_TRUE(harness->Log().Contains("is not a number", Engine::LogLevel::Warning));
    Publish("<targets v1/>", "features v1", "1.5");
    ASSERT_TRUE(Run().success);
    EXPECT_EQ(Local("national.xml"), "<targets v0/>") << "version 0 on the device is kept";
}

TEST_F(DatasetManagerTest, TheProgressOfEachFileEndsAtAHundred) {
    // 4 << 20 is 4,194,304 bytes, which makes the feature data far larger than the target list and
    // gives its download room for steps between 0 and 100.
    Publish("<targets v0/>", std::string(4 << 20, 'f'), "0");
    std::vector<int> progress;
    ASSERT_TRUE(Run("national", [&progress](DatasetManager& m) {
                    m.GetSceneObject().GetComponent<DatasetDownloader>()->onProgress.Add(
                        [&progress](int pct) { progress.push_back(pct); });
                }).success);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    // At least two rather than exactly two, since a file may report 100 more than once.
    EXPECT_GE(std::ranges::count(progress, 100), 2) << "one end per file";
    for (int pct : progress) EXPECT_TRUE(pct >= 0 && pct <= 100) << pct;
}

TEST_F(DatasetManagerTest, AFailedDownloadLeavesThePreviousFilesWholeAndRecordsNothing) {
    struct Case {
        const char* name;
        const char* fault; // injected on the backend; none: the disk is full
    };
    const Case cases[] = {
        {"feature data cut half way",
         R"({"route":"/files/data/zev21/Datasets21/national.dat","truncate":true})"},
        {"target list answers 404", R"({"route":"/files/data/zev21/Datasets21/national.xml","status":404})"},
        {"feature data answers 500", R"({"route":"/files/data/zev21/Datasets21/national.dat","status":500})"},
        {"disk full while writing the feature data", nullptr},
    };
    // Every write to the feature data's download fails, as on a full disk.
    const auto written = Sdk::Cloud::FileDownload::TemporaryPath(data / "national.dat.part");
    // Each case starts from an empty folder, installs version 0 without a fault, publishes version
    // 1, and only then makes the second download fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness.reset(); // the previous case's run ends without saving into the new folder
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        Publish("<targets v0/>", "features v0", "0");
        ASSERT_TRUE(Run().success);
        Publish("<targets v1/>", "features v1", "1");
        // The link stands where the download writes its temporary file, so the bytes go to
        // /dev/full, a Linux device that fails every write for lack of space.
        if (c.fault)
            Inject(c.fault);
        else
            std::filesystem::create_symlink("/dev/full", written);
        EXPECT_FALSE(Run().success);
        // The target list matters most in the cases where only the feature data fails: a new list
        // beside old features would be a mixed pair, so neither file may be replaced.
        EXPECT_EQ(Local("national.xml"), "<targets v0/>");
        EXPECT_EQ(Local("national.dat"), "features v0");
        // Recording 1 here would make later requests take the old files for the new version and
        // never fetch them.
        EXPECT_EQ(manager->GetLocalDatasetVersion("national"), 0);
        EXPECT_TRUE(harness->Log().Contains("Error while downloading file", Engine::LogLevel::Error));
        // Removes the link itself, not the device, so that the retry below writes to a real file.
        // In the cases without a link there is nothing to remove, and that is no error.
        std::filesystem::remove(written);
        EXPECT_FALSE(PartsLeft());
        // The faults are cleared before the retry, which would otherwise run into the same one.
        ASSERT_EQ(backend.Client().Delete("/_faults")->status, 204);
        // Nothing was recorded, so the next request in the run tries again, and gets the new pair.
        Outcome retried;
        // Asks the same manager in the same run, so this also shows that a failure is not
        // remembered as the run's answer.
        manager->GetDataset("national", [&retried](bool ok, const std::string&) { retried = {true, ok}; });
        ASSERT_TRUE(StepUntil([&] { return retried.called; }));
        EXPECT_TRUE(retried.success);
        EXPECT_EQ(Local("national.dat"), "features v1");
    }
}

TEST_F(DatasetManagerTest, APairTheLoaderRejectsDoesNotReplaceTheStoredOne) {
    Publish("<targets v0/>", "features v0", "0");
    ASSERT_TRUE(Run().success);
    // The download itself succeeds here; only the check on the finished files can turn the pair
    // down.
    Publish("<targets v1/>", "broken", "1");
    auto outcome = Run("national", [](DatasetManager& m) {
        // The check is set on this run's manager, so the first run's pair was stored without it.
        // It reads the first line of the feature data and fails only for "broken", which leaves
        // the version 0 pair in place.
        m.datasetCheck = [](const std::filesystem::path&,
                            const std::filesystem::path& dat) -> Engine::Result<void> {
            std::ifstream in(dat);
            std::string text;
            std::getline(in, text);
            if (text == "broken") return Engine::Fail("the feature data does not match the target list");
            return {};
        };
    });
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(Local("national.xml"), "<targets v0/>");
    EXPECT_EQ(Local("national.dat"), "features v0");
    EXPECT_TRUE(harness->Log().Contains("does not match", Engine::LogLevel::Error));
}

TEST_F(DatasetManagerTest, WithoutStorageALocalCopyIsUsedAndNoCopyFails) {
    Publish("<targets v3/>", "features v3", "3");
    ASSERT_TRUE(Run().success);
    backend.Stop();
    // No version can be read with the backend stopped, so the copy on the device decides: version
    // 3 is there and is used, while "regional" has none and must fail without leaving a file or a
    // version.
    EXPECT_TRUE(Run().success) << "version 3 on the device, none readable online";
    EXPECT_FALSE(Run("regional").success) << "no local copy: the download is tried and fails";
    EXPECT_EQ(Local("regional.xml"), "(none)");
    EXPECT_EQ(manager->GetLocalDatasetVersion("regional"), -1);
}

TEST_F(DatasetManagerTest, ADatasetIsCheckedOnceARun) {
    Publish("<targets v0/>", "features v0", "0");
    ASSERT_TRUE(Run().success);
    // With the backend gone, a second look at the storage could not succeed, so the answer has to
    // come from what this run already knows.
    backend.Stop();
    bool answered = false, success = false;
    manager->GetDataset("national", [&](bool ok, const std::string&) { answered = true, success = ok; });
    // No frame is stepped after the request, so the callback must have run inside GetDataset.
    EXPECT_TRUE(answered) << "answered at once, without storage";
    EXPECT_TRUE(success);
}

TEST_F(DatasetManagerTest, ASecondRequestDuringADownloadWaitsForItInsteadOfFetchingOverIt) {
    Publish("<targets v0/>", "features v0", "0");
    NewRun().BuildScene("Main", [this](Engine::Scene& scene) {
        manager = &scene.CreateObject("DatasetManager").AddComponent<DatasetManager>();
    });
    harness->Step();
    // Both requests are made before another frame is stepped, so the second one comes while the
    // first is still under way.
    std::vector<bool> answers;
    for (int i = 0; i < 2; ++i)
        manager->GetDataset("national", [&answers](bool ok, const std::string&) { answers.push_back(ok); });
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    // Two answers but a single "New Version available" line show that one download served both
    // requests.
    EXPECT_EQ(std::ranges::count_if(harness->Log().Entries(),
                                    [](const auto& e) { return e.message == "New Version available"; }),
              1);
    EXPECT_EQ(Local("national.dat"), "features v0");
    EXPECT_FALSE(PartsLeft());
}

TEST_F(DatasetManagerTest, ANameThatWouldLeaveTheDataFolderIsRefused) {
    // These objects lie one level above Datasets21, where "../evil" would lead. They exist so that
    // a request that got through would find a real file, and the failure cannot be mistaken for a
    // 404.
    Put("evil.xml", "<targets/>", "0");
    Put("evil.dat", "features", "0");
    // The name with a zero byte is given its length, 9, because a plain C string would end at the
    // zero and leave the ordinary name "nat".
    const std::string names[] = {
        "../evil", "sub/../../evil", "/etc/passwd", "a\\b", std::string("nat\0ional", 9), "..", "", "C:evil"};
    for (const auto& name : names) {
        SCOPED_TRACE(Engine::FileName::Printable(name));
        auto outcome = Run(name);
        EXPECT_TRUE(outcome.called);
        EXPECT_FALSE(outcome.success);
        // A failed answer alone could come from a missing object; the log line shows that the name
        // itself was turned down.
        EXPECT_TRUE(harness->Log().Contains("Refused dataset name", Engine::LogLevel::Error));
    }
    // The folder above the data folder is where "../evil" would have been written.
    EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "evil.xml"));
    EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "evil.dat"));
}

TEST_F(DatasetManagerTest, UploadsRaiseTheStoredVersionThatDevicesFollow) {
    // Each temporary stream closes at the end of its statement, so the files are complete on disk
    // before the upload reads them.
    std::ofstream(data / "upload.xml") << "<targets uploaded/>";
    std::ofstream(data / "upload.dat") << "features uploaded";
    NewRun().BuildScene("Main", [this](Engine::Scene& scene) {
        manager = &scene.CreateObject("DatasetManager").AddComponent<DatasetManager>();
    });
    harness->Step();
    // Reads the version from the storage itself, not from what the app logged about it.
    auto version = [this]() {
        auto reply = backend.Client().Get("/files/meta/zev21/Datasets21/upload.xml");
        if (!reply || reply->status != 200) return std::string("(none)");
        auto json = Engine::Json::JsonDocument::Parse(reply->body);
        return json["cacheControl"].GetString();
    };
    auto uploaded = [this](const std::string& text) {
        return std::ranges::count_if(harness->Log().Entries(),
                                     [&](const auto& e) { return e.message == text; });
    };
    // Joining an empty name adds the trailing separator, so the folder is passed as "…/" and the
    // dataset name separately.
    manager->UploadDataset((data.Path() / "").string(), "upload");
    ASSERT_TRUE(StepUntil([&] { return uploaded("Uploaded version = 0") == 2; }))
        << "both files, first upload";
    // Gives the position of the first matching entry, or the number of entries when there is none,
    // so a missing first line cannot pass as the earlier one.
    auto at = [this](const std::string& text) {
        const auto& entries = harness->Log().Entries();
        return std::ranges::find_if(entries, [&](const auto& e) { return e.message == text; }) -
               entries.begin();
    };
    EXPECT_LT(at("Uploaded version = 0"), at("uploadFile upload.xml"))
        << "the target list's version moves once the feature data is stored";
    // The second upload finds version 0 in storage and raises it to 1. The count of 2 again stands
    // for both files.
    manager->UploadDataset((data.Path() / "").string(), "upload");
    ASSERT_TRUE(StepUntil([&] { return uploaded("Uploaded version = 1") == 2; }));
    EXPECT_EQ(version(), "1");
    // Without its local target list the device no longer has a whole pair, so the run below must
    // get the list from storage; the text and version 1 checked after it are those of the second
    // upload.
    std::filesystem::remove(data / "upload.xml");
    EXPECT_TRUE(Run("upload").success);
    EXPECT_EQ(Local("upload.xml"), "<targets uploaded/>");
    EXPECT_EQ(manager->GetLocalDatasetVersion("upload"), 1);
}

} // namespace
