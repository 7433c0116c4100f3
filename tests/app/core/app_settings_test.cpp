/*
 * Checks where the application settings come from: the shipped JSON file, a file written by the
 * test, environment variables and built-in defaults. Load lets a variable win over the file and
 * reports a broken file in the log while still returning settings. RequestLimits turns the loaded
 * values into transport limits and falls back to the default where a value is unusable.
 */
#include "app/core/Static/AppSettings.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

TEST(AppSettingsTest, ShippedDefaultsPointAtTheLocalBackend) {
    const auto settings = Static::AppSettings::Load(ZEV21_SOURCE_DIR "/config/app.json");
    // rfind with position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(settings.ApiBaseUrl.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(settings.ApiBaseUrl.substr(settings.ApiBaseUrl.size() - 5), "/api/");
    EXPECT_EQ(settings.ApiKey.size(), 36u);
    EXPECT_FALSE(settings.ProbeUrl.empty());
    EXPECT_EQ(settings.StoreRootUrl.rfind("http://127.0.0.1:", 0), 0u)
        << "the update button opens the backend's store page";
}

TEST(AppSettingsTest, EnvironmentOverridesTheFileAndABrokenFileIsAnError) {
    Testing::Harness harness;
    Testing::TempFolder folder;
    const std::string path = (folder.Path() / "app.json").string();
    // The temporary stream is closed at the end of the statement, which puts the text on disk
    // before Load reads it.
    std::ofstream(path) << R"({"ApiBaseUrl": "http://file/api/", "ApiKey": "from-file"})";
    setenv("ZEV21_API_KEY", "from-environment", 1);
    const auto settings = Static::AppSettings::Load(path);
    // The environment belongs to the whole process, so a variable left set would leak into later
    // tests.
    unsetenv("ZEV21_API_KEY");
    EXPECT_EQ(settings.ApiBaseUrl, "http://file/api/");
    EXPECT_EQ(settings.ApiKey, "from-environment");
    EXPECT_FALSE(harness.Log().Contains("from-environment")) << "values are never logged";

    std::ofstream(path) << "{ not json";
    // Load does not throw on a broken file: the caller gets settings with an empty address, and
    // the log has the error.
    EXPECT_TRUE(Static::AppSettings::Load(path).ApiBaseUrl.empty());
    EXPECT_TRUE(harness.Log().Contains("is not a JSON object", Engine::LogLevel::Error));
}

TEST(AppSettingsTest, RequestLimitsComeFromTheFileOrTheEnvironmentAndHaveDefaults) {
    Testing::Harness harness;
    Testing::TempFolder folder;
    const std::string path = (folder.Path() / "app.json").string();
    const Engine::Net::RequestLimits defaults = Static::AppSettings{}.RequestLimits();
    EXPECT_GT(defaults.connectSeconds, 0);
    EXPECT_GT(defaults.lowSpeedBytesPerSecond, 0);
    EXPECT_GT(defaults.lowSpeedSeconds, 0);

    std::ofstream(path) << R"({"RequestConnectSeconds": 3, "RequestLowSpeedBytesPerSecond": 50,
                               "RequestLowSpeedSeconds": "soon"})";
    // The file's "soon" is no number, so the 7.5 can come only from the variable, while 3 and 50
    // come from the file.
    setenv("ZEV21_REQUEST_LOW_SPEED_SECONDS", "7.5", 1);
    auto limits = Static::AppSettings::Load(path).RequestLimits();
    EXPECT_EQ(limits, (Engine::Net::RequestLimits{3, 50, 7.5}));

    std::ofstream(path) << R"({"RequestConnectSeconds": -1, "RequestLowSpeedBytesPerSecond": 0})";
    // Replaces the 7.5 that is still set. "never", -1 and 0 are all unusable, so the three limits
    // must come out as the defaults.
    setenv("ZEV21_REQUEST_LOW_SPEED_SECONDS", "never", 1);
    limits = Static::AppSettings::Load(path).RequestLimits();
    unsetenv("ZEV21_REQUEST_LOW_SPEED_SECONDS");
    EXPECT_EQ(limits, defaults) << "no limit can be switched off or made negative";
}

} // namespace
