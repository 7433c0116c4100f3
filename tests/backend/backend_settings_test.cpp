/*
 * Checks how backend settings are read from a JSON file and overridden by environment variables,
 * how empty secrets are named and compared, and how a server lacking one refuses to run. Some
 * tests call BackendSettings directly, one goes over HTTP through a TestBackend, and the last also
 * launches the built executable. Environment variables belong to the whole process, so the first
 * test unsets the ones it sets before it asserts anything.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backend/server/BackendSettings.h"
#include "tests/backend/TestBackend.h"
#include "tests/support/engine/TempFolder.h"

using Backend::BackendSettings;

TEST(BackendSettings, ReadsTheFileThenTheEnvironment) {
    Testing::TempFolder folder;
    auto path = (folder.Path() / "backend.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << R"({"apiKey": "file-key", "stockToken": "file-token", "recoUsername": "file-user",
                               "recoPassword": "file-password", "unknown": 1})";
    auto loaded = BackendSettings::Load(path);
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    auto settings = std::move(loaded).Value();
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

    // The first path does not exist and the second is a directory. Both must be refused with an
    // error that quotes the path.
    for (const char* bad : {"/nonexistent/backend.json", "/"}) {
        auto refused = BackendSettings::Load(bad);
        EXPECT_FALSE(refused) << bad;
        EXPECT_NE(refused.ErrorText().find(bad), std::string::npos) << refused.ErrorText();
    }
}

TEST(BackendSettings, FaultInjectionExistsOnlyWhenAskedFor) {
    Backend::Testing::TestBackend backend(false);
    auto client = backend.Client();
    EXPECT_EQ(client.Post("/_faults", R"({"route": "/probe", "status": 500})", "application/json")->status,
              404);
    // The refused fault asked for status 500 on this route, so a 200 shows it had no effect.
    EXPECT_EQ(client.Get("/probe")->status, 200);
}

TEST(BackendSettings, NamesEverySecretLeftEmptyAndMatchesOnlyTheExactOne) {
    auto settings = Backend::Testing::TestSettings();
    EXPECT_EQ(settings.MissingSecrets(), "");
    settings.apiKey.clear();
    settings.recoPassword.clear();
    EXPECT_EQ(settings.MissingSecrets(), "apiKey, recoPassword");

    // An empty expected secret matches nothing, not even an empty given one, so an unset key
    // admits nobody. The explicit length 7 keeps the trailing NUL in the view, which a C-string
    // comparison would miss.
    struct Case {
        std::string_view given, expected;
        bool matches;
    } cases[] = {
        {"secret", "secret", true},
        {"secreT", "secret", false},
        {"secret2", "secret", false},
        {"secre", "secret", false},
        {"", "secret", false},
        {"", "", false},
        {std::string_view("secret\0", 7), "secret", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackendSettings::Matches(c.given, c.expected), c.matches) << c.given << " / " << c.expected;
}

TEST(BackendSettings, TheServerRefusesToStartWithoutItsCredentials) {
    auto settings = Backend::Testing::TestSettings();
    settings.stockToken.clear();
    Testing::TempFolder folder;
    auto dir = folder.Path() / "data";
    Backend::BackendServer server({dir.string(), settings, Backend::Testing::TestSeed, false, {}});
    auto opened = server.Open();
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.ErrorText().find("stockToken"), std::string::npos) << opened.ErrorText();
    EXPECT_LT(server.Bind(0), 0);

    // The executable, with no settings file and none in the environment: a clear message and status 2.
    const std::string binary = std::string(ZEV21_BINARY_DIR) + "/backend/zev21-backend";
    // The log sits beside the data folder, as data.log, because the shell opens the redirection
    // before the program runs.
    auto log = dir.string() + ".log";
    auto command = "env -u ZEV21_BACKEND_API_KEY -u ZEV21_BACKEND_STOCK_TOKEN -u ZEV21_BACKEND_RECO_USERNAME "
                   "-u ZEV21_BACKEND_RECO_PASSWORD " +
                   binary + " --port 0 --config /nonexistent/backend.json --data " + dir.string() + " 2>" +
                   log;
    int status = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS means something only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream file(log);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Refusing to start: no value for apiKey, stockToken"), std::string::npos) << text;
}
