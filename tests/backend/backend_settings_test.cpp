#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backend/server/BackendSettings.h"
#include "tests/backend/TestBackend.h"

using Backend::BackendSettings;

TEST(BackendSettings, ReadsTheFileThenTheEnvironment) {
    auto path = (std::filesystem::temp_directory_path() / "zev21-backend-settings-test.json").string();
    std::ofstream(path) << R"({"apiKey": "file-key", "stockToken": "file-token", "recoUsername": "file-user",
                               "recoPassword": "file-password", "unknown": 1})";
    std::string error;
    auto settings = BackendSettings::Load(path, &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(settings.apiKey, "file-key");
    EXPECT_EQ(settings.recoPassword, "file-password");

    setenv("ZEV21_BACKEND_API_KEY", "env-key", 1);
    setenv("ZEV21_BACKEND_RECO_PASSWORD", "", 1); // empty: the file's value stays
    settings.ApplyEnvironment();
    unsetenv("ZEV21_BACKEND_API_KEY");
    unsetenv("ZEV21_BACKEND_RECO_PASSWORD");
    EXPECT_EQ(settings.apiKey, "env-key");
    EXPECT_EQ(settings.stockToken, "file-token");
    EXPECT_EQ(settings.recoUsername, "file-user");
    EXPECT_EQ(settings.recoPassword, "file-password");
    std::filesystem::remove(path);

    for (const char* bad : {"/nonexistent/backend.json", "/"}) {
        error.clear();
        auto empty = BackendSettings::Load(bad, &error);
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_TRUE(empty.apiKey.empty());
    }
}

TEST(BackendSettings, FaultInjectionExistsOnlyWhenAskedFor) {
    Backend::Testing::TestBackend backend(false);
    auto client = backend.Client();
    EXPECT_EQ(client.Post("/_faults", R"({"route": "/probe", "status": 500})", "application/json")->status, 404);
    EXPECT_EQ(client.Get("/probe")->status, 200);
}
