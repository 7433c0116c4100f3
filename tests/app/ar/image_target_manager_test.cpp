// The catalogue datasets the build made, loaded from the private data folder into a running AR session.
#include "app/ar/ImageTargets/ImageTargetManager.h"
#include "app/core/Static/AppData.h"
#include "engine/platform/Application.h"
#include "engine/storage/Preferences.h"
#include "tests/app/ar/FilmedPage.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Source of the page pictures and dataset files. Tests load copies of the datasets, so one that
// cuts or adds a file leaves the build's own output as it was.
const fs::path Drawn = fs::path(ZEV21_BINARY_DIR) / "catalogue";

// Each test gets its own folder, harness and scene. SetUp only prepares the data folder and the
// Application service; a test calls Build itself, because the filmed picture differs from test to
// test.
class ImageTargetManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Settings app;
        app.dataDir = data.Path().string();
        harness.GetRuntime().SetService(std::make_shared<Engine::Application>(app));
        // Three names times two extensions make six copies. A failed copy throws and fails the
        // test in SetUp, before any scene exists.
        for (const std::string name : {"national", "regional", "couvertures"})
            for (const std::string extension : {".xml", ".dat"})
                fs::copy_file(Drawn / (name + extension), data / (name + extension));
    }

    // The AR scene with its session filming one page picture of the drawn catalogue, straight on.
    void Build(const std::string& picture = "national/national-p03.png") {
        // The picture is captured by value, so the builder does not depend on how long the
        // caller's argument lives.
        harness.BuildScene("AR", [this, picture](Engine::Scene& scene) {
            session = &Testing::FilmedPage(scene, Drawn / picture);
            manager = &scene.CreateObject("ImageTargetManager").AddComponent<ImageTargetManager>();
            manager->arSession = session;
            for (auto role : {TargetRole::AssetBundleLoader, TargetRole::JsonSceneElement,
                              TargetRole::SelectCatalogue, TargetRole::SelectMarker})
                manager->roleComponents[role] = [this, role](Engine::SceneObject& t) {
                    // Roles are kept by object name, so a later target with the same name
                    // overwrites the earlier entry, and an unload removes nothing from this map.
                    roles[t.GetName()] = role;
                };
        });
        harness.Step();
    }

    // Loads and gives the callback's answer (the load runs within the call).
    std::optional<bool> Load(const std::string& name, ImageTargetType type) {
        // The optional keeps "the callback never ran" apart from "it answered false": a load that
        // stays silent gives nullopt and fails a comparison with either value. The callback writes
        // to this local by reference, so it must not be called after Load has returned.
        std::optional<bool> loaded;
        manager->LoadDataSetAssetFromXml(name, type, [&](bool ok) { loaded = ok; });
        return loaded;
    }

    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        // Direct children only, in the scene's own order, which the tests compare as well as the
        // names.
        for (std::size_t i = 0; i < manager->GetSceneObject().GetChildCount(); ++i)
            names.push_back(manager->GetSceneObject().GetChild(i).GetName());
        return names;
    }

    // Frames of the engine, each waiting for the tracker to finish what it was given.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            harness.Step();
            // Waiting after every step keeps the outcome from depending on how fast the machine
            // matches images compared with how fast the loop turns.
            session->GetObjectTracker().WaitIdle();
        }
    }

    static std::string Remembered() {
        return Engine::Preferences::Current().GetString(Static::AppData::DatasetPreviouslySelectedKey);
    }

    // Declared before the harness, so the folder is made first and removed last; the running
    // engine has it as its data folder until the harness is gone.
    Testing::TempFolder data;
    Testing::Harness harness;
    Sdk::Ar::ArSession* session = nullptr;
    ImageTargetManager* manager = nullptr;
    std::map<std::string, TargetRole> roles;
};

TEST_F(ImageTargetManagerTest, ACataloguesPagesBecomeTargetsWithTheirRoles) {
    Build();
    EXPECT_EQ(Load("national", ImageTargetType::AssetBundle), true);
    const auto children = Children();
    ASSERT_EQ(children.size(), 40u) << "every printed page of the national edition";
    EXPECT_EQ(children[0], "national-couverture");
    // The cover is child 0, so the index equals the page number: child 3 must be national-p03 and
    // the last, child 39, national-p39.
    for (std::size_t i = 1; i < children.size(); ++i)
        EXPECT_EQ(children[i], fmt::format("national-p{:02}", i));
    // Only page p01 takes the asset bundle role. The cover and the other pages take the scene
    // description role, although the whole dataset was loaded with the AssetBundle type.
    for (const auto& name : children)
        EXPECT_EQ(roles[name],
                  name == "national-p01" ? TargetRole::AssetBundleLoader : TargetRole::JsonSceneElement)
            << name;
    EXPECT_EQ(manager->ImageTargets().size(), children.size());
    EXPECT_EQ(Remembered(), "national");
    EXPECT_TRUE(session->GetObjectTracker().IsStarted());
    EXPECT_EQ(session->GetObjectTracker().ActiveDataSets().size(), 1u);
    EXPECT_TRUE(harness.Log().Contains("<color=green>DATASET ENABLED</color>"));
}

TEST_F(ImageTargetManagerTest, TheFilmedPageIsFoundByItsTargetAlone) {
    Build("national/national-p03.png");
    ASSERT_EQ(Load("national", ImageTargetType::AssetBundle), true);
    std::map<std::string, int> found;
    // The listeners must be in place before the frames run, or the single found event would be
    // missed.
    for (auto* target : manager->ImageTargets())
        target->onTargetFound.emplace().Add(
            [&found, target] { ++found[target->GetSceneObject().GetName()]; });
    Run(20);
    // Comparing the whole map checks two things at once: no other page was reported, and twenty
    // frames of the same picture gave one event, not one per frame.
    EXPECT_EQ(found, (std::map<std::string, int>{{"national-p03", 1}}));
    auto* page = manager->GetSceneObject().Find("national-p03");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->GetComponent<ArContent::TargetEvents>()->IsTracked());
}

TEST_F(ImageTargetManagerTest, TheCoversSelectTheirCatalogueWithoutBeingRemembered) {
    Build("couvertures/regional.png");
    // Written beforehand so that the check after the load reads a value this test has set.
    Engine::Preferences::Current().SetString(Static::AppData::DatasetPreviouslySelectedKey, "");
    ASSERT_EQ(Load("couvertures", ImageTargetType::DataSetLoader), true);
    EXPECT_EQ(Children(), (std::vector<std::string>{"national", "regional"}));
    EXPECT_EQ(roles["national"], TargetRole::SelectCatalogue);
    EXPECT_EQ(Remembered(), "") << "the covers' dataset is no catalogue";
    // A list instead of a set, so a cover reported twice would fail the comparison too.
    std::vector<std::string> found;
    for (auto* target : manager->ImageTargets())
        target->onTargetFound.emplace().Add(
            [&found, target] { found.push_back(target->GetSceneObject().GetName()); });
    Run(20);
    EXPECT_EQ(found, std::vector<std::string>{"regional"}) << "the regional cover is recognised";
}

TEST_F(ImageTargetManagerTest, ADatasetThatCannotBeLoadedMakesNoTarget) {
    Build();
    {
        // The inner block closes the stream, which puts the three bytes on disk before the load
        // reads them. The .xml beside it stays intact, so this case fails on the .dat alone.
        std::ofstream cut(data / "regional.dat", std::ios::binary | std::ios::trunc);
        cut << "cut";
    }
    struct Case {
        const char* name;
        ImageTargetType type;
    };
    // Four different reasons to fail: no files at all, a damaged .dat, a name that climbs out of
    // the data folder, and a good dataset asked for with a type that is not accepted.
    const Case cases[] = {{"absent", ImageTargetType::AssetBundle},
                          {"regional", ImageTargetType::AssetBundle},
                          {"../national", ImageTargetType::AssetBundle},
                          {"national", ImageTargetType::Json}};
    // The cases share one manager and session, so each also shows that the failure before it left
    // the tracker running with nothing active.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.name, c.type), false);
        EXPECT_TRUE(Children().empty());
        EXPECT_TRUE(session->GetObjectTracker().IsStarted());
        EXPECT_TRUE(session->GetObjectTracker().ActiveDataSets().empty());
    }
    // The log is not cleared between cases, so messages from any of them can still be found here.
    EXPECT_TRUE(harness.Log().Contains("<color=red>Failed to load datasetfrom XML : absent</color>",
                                       Engine::LogLevel::Error));
    EXPECT_TRUE(harness.Log().Contains("_type", Engine::LogLevel::Error));
    EXPECT_EQ(Remembered(), "");
}

TEST_F(ImageTargetManagerTest, ATargetNamedLikeAPathIsRefused) {
    Build();
    auto national = Sdk::Ar::DataSet::Load(data / "national.xml");
    ASSERT_TRUE(national) << national.ErrorText();
    // The first three targets are the cover, p01 and p02. Renaming the middle one shows that
    // targets on both sides of a refused name are still created.
    std::vector<Sdk::Ar::ImageTarget> targets(national->Targets().begin(), national->Targets().begin() + 3);
    targets[1].name = "../national-p01";
    ASSERT_TRUE(Sdk::Ar::DataSet(targets).Save(data / "tampered"));
    // One refused target does not fail the load: the answer is still true and only that page is
    // left out.
    EXPECT_EQ(Load("tampered", ImageTargetType::AssetBundle), true);
    EXPECT_EQ(Children(), (std::vector<std::string>{"national-couverture", "national-p02"}));
    EXPECT_TRUE(harness.Log().Contains("Refused target name \"../national-p01\"", Engine::LogLevel::Error));
}

TEST_F(ImageTargetManagerTest, AnUnloadEmptiesTheManagerAtTheEndOfTheFrameAndTheNextLoadHasOnlyItsTargets) {
    Build();
    ASSERT_EQ(Load("national", ImageTargetType::AssetBundle), true);
    // The effects come in two stages: the dataset is inactive as soon as the call returns, while
    // the scene objects are checked only after the next step.
    manager->UnloadCurrentImageTargetList();
    EXPECT_TRUE(harness.Log().Contains("Dataset is Deleted"));
    EXPECT_TRUE(session->GetObjectTracker().ActiveDataSets().empty());
    EXPECT_TRUE(session->GetObjectTracker().IsStarted());
    harness.Step();
    EXPECT_TRUE(Children().empty());

    ASSERT_EQ(Load("regional", ImageTargetType::AssetBundle), true);
    ASSERT_FALSE(manager->ImageTargets().empty());
    // The national pages would break this equality if they had stayed in the manager's list or
    // under its object.
    EXPECT_EQ(manager->ImageTargets().size(), Children().size());
    for (auto* target : manager->ImageTargets())
        EXPECT_TRUE(target->GetSceneObject().GetName().starts_with("regional-"));
    EXPECT_EQ(Remembered(), "regional");
}

TEST_F(ImageTargetManagerTest, AnUnloadWithoutTargetsTouchesNothing) {
    Build();
    // The tracker is stopped first because an unload with targets leaves it started; a needless
    // restart would then be visible here.
    session->GetObjectTracker().Stop();
    manager->UnloadCurrentImageTargetList();
    EXPECT_FALSE(session->GetObjectTracker().IsStarted());
    EXPECT_FALSE(harness.Log().Contains("Dataset is Deleted"));
}

} // namespace
