/*
 * Sends the same small file three times to a storage server that runs inside the test and checks
 * the version kept with it. The settings carry the server's port and are set before the manager is
 * built. Each success line in the log is followed by a read of the stored object's metadata, where
 * the version must stand in cacheControl.
 */
#include "app/arcontent/AssetBundles/AssetBundleManager.h"
#include "app/core/Static/AppData.h"
#include "engine/core/SceneObject.h"
#include "sdk/cloud/FileStorage.h"
#include "tests/backend/TestBackend.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Authoring uploads against the real file storage of a local backend.
TEST(AssetBundleUploaderTest, TheFirstUploadStoresVersionZeroAndEachNextOneMore) {
    Backend::Testing::TestBackend backend(false);
    Testing::Harness harness;
    Testing::TempFolder folder;
    Static::AppSettings settings;
    settings.FileStorageUrl = "http://127.0.0.1:" + std::to_string(backend.Port()) + "/files/";
    settings.CloudStorageRoot = "zev21";
    Static::AppData::SetSettings(settings);
    AssetBundles::AssetBundleManager* manager = nullptr;
    harness.BuildScene("Authoring", [&](Engine::Scene&) {
        manager = &Engine::SceneObject::Create("AssetBundleManager")
                       .AddComponent<AssetBundles::AssetBundleManager>();
    });
    harness.Step();
    const auto file = folder / "ZEV21_page12";
    std::ofstream(file, std::ios::binary) << "PK bundle bytes";

    const Sdk::Cloud::FileRef stored = Sdk::Cloud::FileStorage(settings.FileStorageUrl)
                                           .Reference("zev21/AssetBundles21/Android/ZEV21_page12");
    // The version is part of the awaited message, so the line left by an earlier pass cannot end
    // the wait of the next one.
    for (const std::string expected : {"0", "1", "2"}) {
        manager->UploadAssetBundle(file.string(), "ZEV21_page12");
        const std::string done = "<color=green>Uploaded version = " + expected + " for ZEV21_page12</color>";
        ASSERT_TRUE(harness.RunUntil([&] { return harness.Log().Contains(done); })) << expected;
        auto meta = stored.GetMetadata();
        ASSERT_TRUE(harness.RunUntil([&] { return meta.IsCompleted(); }));
        ASSERT_TRUE(meta.IsCompletedSuccessfully()) << meta.Error();
        EXPECT_EQ(meta.Result().cacheControl, expected);
    }
    EXPECT_TRUE(harness.Log().Contains("Finished uploading..."));
    // The settings are static and outlive the test, so the defaults are put back for the tests
    // that follow.
    Static::AppData::SetSettings({});
}

} // namespace
