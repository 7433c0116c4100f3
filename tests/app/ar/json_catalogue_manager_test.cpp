/*
 * Checks how scene descriptions travel from the storage to a file in the data folder. A test
 * publishes an object with Put, starts a run with a new manager, asks for the description and
 * compares the local file byte for byte. Fetch learns the outcome from the log, so it depends on
 * the wording of the success and failure messages. A description is fetched once per run, so a
 * test that wants a second download must call Start again.
 */
#include "app/ar/Datasets/JsonCatalogueManager.h"
#include "sdk/cloud/FileDownload.h"
#include "tests/app/ar/CatalogueStoreFixture.h"

namespace {

class JsonCatalogueManagerTest : public Testing::CatalogueStoreFixture {
protected:
    // Points manager at the new run's component; a pointer kept from the run before must not be
    // used afterwards.
    void Start() {
        NewRun().BuildScene("Main", [this](Engine::Scene& scene) {
            manager = &scene.CreateObject("JsonCatalogueManager").AddComponent<JsonCatalogueManager>();
        });
        harness->Step();
    }
    // Asks for the description and waits until the request has ended either way.
    void Fetch(const std::string& name = "national") {
        // Without this, an outcome line from an earlier fetch would end the wait at once.
        harness->Log().Clear();
        manager->GetJson(name);
        EXPECT_TRUE(StepUntil([&] {
            return harness->Log().Contains("downloaded successfully") ||
                   harness->Log().Contains("Error while downloading");
        }));
    }

    JsonCatalogueManager* manager = nullptr;
};

constexpr const char* Description = R"({"sceneElements":[{"imageTargetName":"national-p02","content":[]}]})";

TEST_F(JsonCatalogueManagerTest, DownloadsADescriptionOnceARun) {
    Put("JsonSceneData21/national.json", Description, "");
    Start();
    Fetch();
    EXPECT_EQ(manager->GetJsonPath("national"), data / "national.json");
    EXPECT_EQ(Local("national.json"), Description);
    EXPECT_TRUE(harness->Log().Contains("national downloaded successfully"));

    Put("JsonSceneData21/national.json", R"({"sceneElements":[]})", "");
    manager->GetJson("national");
    // No event marks a download that does not happen, so the test gives it 300 ms to show itself.
    StepFor(std::chrono::milliseconds(300));
    EXPECT_EQ(Local("national.json"), Description) << "asked again in the same run";

    Start(); // descriptions carry no version: a new run fetches again
    Fetch();
    EXPECT_EQ(Local("national.json"), R"({"sceneElements":[]})");
}

TEST_F(JsonCatalogueManagerTest, ABadDownloadLeavesThePreviousDescriptionWhole) {
    struct Case {
        const char* name;
        const char* stored; // the new object's bytes
        const char* fault;
        bool diskFull = false; // every write of the download fails
    };
    // The first two cases transfer well but carry unusable content. The next three store a good
    // description and break the transfer, on the data route or the metadata route. The last one
    // fails while writing.
    const Case cases[] = {
        {"not JSON", "<html>Service indisponible</html>", nullptr},
        {"JSON but not an object", R"(["national-p02"])", nullptr},
        {"storage answers 500", Description, R"({"route":"/files/data/zev21/JsonSceneData21","status":500})"},
        {"storage answers 404", Description, R"({"route":"/files/meta/zev21/JsonSceneData21","status":404})"},
        {"cut half way", Description, R"({"route":"/files/data/zev21/JsonSceneData21","truncate":true})"},
        {"disk full", Description, nullptr, true},
    };
    const auto written = Sdk::Cloud::FileDownload::TemporaryPath(data / "national.json.part");
    // Names page p03 where Description names p02, so a file wrongly replaced by the good bytes of
    // a fault case would be noticed.
    const std::string previous = R"({"sceneElements":[{"imageTargetName":"national-p03","content":[]}]})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round first fetches the previous description without faults, so there is a whole
        // file to lose.
        Put("JsonSceneData21/national.json", previous, "");
        Start();
        Fetch();
        ASSERT_EQ(Local("national.json"), previous);
        Put("JsonSceneData21/national.json", c.stored, "");
        if (c.fault) Inject(c.fault);
        // Writes to /dev/full fail with "no space left", so a link at the download's temporary
        // path acts as a full disk.
        if (c.diskFull) std::filesystem::create_symlink("/dev/full", written);
        Start();
        Fetch();
        // Removes the link and not the device it points to. Where the case made no link this does
        // nothing, and the next round's good fetch needs the path free.
        std::filesystem::remove(written);
        EXPECT_EQ(Local("national.json"), previous);
        EXPECT_TRUE(
            harness->Log().Contains("Error while downloading file national.json", Engine::LogLevel::Error));
        EXPECT_FALSE(std::filesystem::exists(data / "national.json.part"));
        // Faults last until they are deleted; one left over would break the first fetch of the
        // next round.
        ASSERT_EQ(backend.Client().Delete("/_faults")->status, 204);
    }
}

TEST_F(JsonCatalogueManagerTest, ANameThatWouldLeaveTheDataFolderIsRefused) {
    Start();
    // A parent folder, a subfolder, an absolute path and an empty name: GetJsonPath answers each
    // with an empty path, and GetJson logs the refusal.
    for (const std::string name : {"../national", "a/b", "/tmp/x", ""}) {
        SCOPED_TRACE(name);
        harness->Log().Clear();
        EXPECT_TRUE(manager->GetJsonPath(name).empty());
        manager->GetJson(name);
        StepFor(std::chrono::milliseconds(100));
        EXPECT_TRUE(harness->Log().Contains("Refused scene description name", Engine::LogLevel::Error));
        EXPECT_FALSE(harness->Log().Contains("<color=blue>"));
    }
}

} // namespace
