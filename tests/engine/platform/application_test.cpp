#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceIdentifier.h"
#include "engine/platform/RecordingUrlOpener.h"

#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        std::ofstream(_dir / "machine-id") << "4c4c4544004d3510804cb4c04f385a32\n";
        Engine::Log::AddSink(_log);
    }
    void TearDown() override { Engine::Log::RemoveSink(_log); }

    Engine::Application Make(std::string packageId = "fr.zev21.companion") {
        Engine::Application::Settings settings;
        settings.packageId = std::move(packageId);
        settings.dataDir = (_dir / "data" / "zev21").string();
        settings.machineIdFiles = {_dir / "absent", _dir / "machine-id"};
        return Engine::Application(settings, _opener);
    }

    Testing::TempFolder _dir;
    std::shared_ptr<Engine::RecordingUrlOpener> _opener = std::make_shared<Engine::RecordingUrlOpener>();
    std::shared_ptr<Engine::CaptureLogSink> _log = std::make_shared<Engine::CaptureLogSink>();
};

TEST(DataFolder, Locate) {
    struct Case {
        const char* overrideDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"", "/xdg", "/home/u", "/xdg/zev21"},
        {"", nullptr, "/home/u", "/home/u/.local/share/zev21"},
        {"", "", "/home/u", "/home/u/.local/share/zev21"},
        {"", "relative/dir", "/home/u", "/home/u/.local/share/zev21"}, // not absolute: ignored
        {"/srv/custom", "/xdg", "/home/u", "/srv/custom"},
        {"", nullptr, nullptr, "./.local/share/zev21"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::DataFolder::Locate(c.overrideDir, c.xdg, c.home), c.expected) << c.expected;
}

TEST_F(ApplicationTest, MakesThePrivateDataFolder) {
    auto app = Make();
    EXPECT_EQ(app.PersistentDataPath(), _dir / "data/zev21");
    struct stat info {};
    ASSERT_EQ(stat(app.PersistentDataPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    std::ofstream(_dir / "file") << "x";
    for (const auto& taken : {_dir / "file", _dir / "file" / "below"}) {
        auto made = Engine::DataFolder::Ensure(taken);
        EXPECT_FALSE(made) << taken;
        EXPECT_FALSE(made.ErrorText().empty()) << taken;
    }
}

TEST_F(ApplicationTest, DeviceIdentifierIsAHashOfMachineAndPackage) {
    auto app = Make();
    EXPECT_EQ(app.DeviceUniqueIdentifier(),
              "8bbf755474b6313c44f9672c7767b2e9b6e5ef40db5bc3ac094bc0f7dccd9022");
    EXPECT_EQ(Make().DeviceUniqueIdentifier(), app.DeviceUniqueIdentifier());
    EXPECT_NE(Make("fr.other.app").DeviceUniqueIdentifier(), app.DeviceUniqueIdentifier());
    EXPECT_EQ(app.DeviceUniqueIdentifier().find("4c4c4544"), std::string::npos);
    EXPECT_EQ(Engine::DeviceIdentifier::ReadMachineId({_dir / "absent"}), "");
    EXPECT_EQ(Engine::DeviceIdentifier::Derive("", "fr.zev21.companion"), "");
}

TEST_F(ApplicationTest, VersionIsDigitsAndDots) {
    auto version = Engine::Application::Version();
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string_view::npos) << version;
}

TEST_F(ApplicationTest, OpensAllowedUrlsAndTheStorePage) {
    auto app = Make();
    EXPECT_TRUE(app.OpenUrl("https://reservation.example/panier?c=%7b%7d"));
    EXPECT_TRUE(app.OpenUrl("mailto:contact@zev21.fr"));
    EXPECT_TRUE(app.OpenUrl("market://details?id=fr.zev21.companion"));
    EXPECT_TRUE(app.OpenUrl("MARKET://details?id=x"));
    EXPECT_EQ(_opener->Opened(), (std::vector<std::string>{
                                     "https://reservation.example/panier?c=%7b%7d", "mailto:contact@zev21.fr",
                                     "https://store.zev21.fr/apps/details?id=fr.zev21.companion",
                                     "https://store.zev21.fr/apps/details?id=x"}));
}

TEST_F(ApplicationTest, RefusesOtherUrls) {
    auto app = Make();
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "--help", "/usr/bin/true",
                            "https://a b", "https://a\nb", ":nothing", "1http://x"})
        EXPECT_FALSE(app.OpenUrl(url)) << url;
    EXPECT_TRUE(_opener->Opened().empty());
    EXPECT_EQ(_log->Count(Engine::LogLevel::Warning), 9);
}

TEST_F(ApplicationTest, LogLeavesOutQueryAndUserParts) {
    auto app = Make();
    ASSERT_TRUE(app.OpenUrl("https://user:secret@shop.example/cart?token=abc123#frag"));
    EXPECT_TRUE(_log->Contains("https://shop.example/cart"));
    for (const auto& entry : _log->Entries()) {
        EXPECT_EQ(entry.message.find("secret"), std::string::npos);
        EXPECT_EQ(entry.message.find("abc123"), std::string::npos);
    }
    EXPECT_EQ(_opener->Opened().back(), "https://user:secret@shop.example/cart?token=abc123#frag");
}

TEST_F(ApplicationTest, OpenerFailureIsReported) {
    auto app = Make();
    _opener->SetSucceeds(false);
    EXPECT_FALSE(app.OpenUrl("https://zev21.fr"));
}

TEST_F(ApplicationTest, QuitAsksTheRuntime) {
    auto app = Make();
    app.Quit(); // no runtime: nothing to do
    Engine::Runtime runtime;
    EXPECT_FALSE(runtime.IsQuitRequested());
    app.Quit();
    EXPECT_TRUE(runtime.IsQuitRequested());
}

} // namespace
