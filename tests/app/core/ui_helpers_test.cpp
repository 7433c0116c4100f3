#include "app/core/Extensions/ButtonExtensions.h"
#include "app/core/Extensions/RectTransformExtensions.h"
#include "app/core/Helpers/SimpleOpenUrl.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UrlOpener.h"
#include "tests/support/Harness.h"
#include "tests/support/UiBuilder.h"
#include "tests/support/UiHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using Engine::SceneObject;

namespace {

struct UiHelpersTest : ::testing::Test {
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    Engine::Scene& scene = harness.EmptyScene("Main");
    SceneObject& canvas = Testing::MakeCanvas(scene, "Canvas");
    std::vector<std::string> opened;

    UiHelpersTest() {
        Engine::UrlOpener::Current().SetHandler([this](const std::string& url) { opened.push_back(url); });
    }
};

TEST_F(UiHelpersTest, SetOnClickListenerReplacesEveryEarlierListener) {
    SceneObject& object = Testing::MakeImageBox(canvas, "Button", {0, 0, 200, 100});
    auto& button = object.AddComponent<Engine::Button>();
    int earlier = 0, latest = 0;
    button.OnClick().Add([&] { ++earlier; });
    button.OnClick().Add([&] { ++earlier; });
    Extensions::ButtonExtensions::SetOnClickListener(button, [&] { ++latest; });
    ui.Click(object);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(latest, 1);
    Extensions::ButtonExtensions::SetOnClickListener(button, nullptr);
    ui.Click(object);
    EXPECT_EQ(latest, 1) << "an unset action removes the listeners and does nothing";
}

TEST_F(UiHelpersTest, MouseClickPositionIsRelativeToTheLowerLeftCorner) {
    SceneObject& object = Testing::MakeImageBox(canvas, "Card", {100, 300, 400, 200});
    Engine::PointerRouter::Current().PointerDown(0, {150, 420});
    harness.Step();
    const Engine::Vector2 p =
        Extensions::RectTransformExtensions::GetMouseClickPosition(*Engine::RectTransform::Of(object));
    EXPECT_EQ(p, (Engine::Vector2{50, 120}));
}

TEST_F(UiHelpersTest, SimpleOpenUrlOpensItsUrlOrLogsTheEmptyUrlError) {
    SceneObject& legal = Testing::MakeImageBox(canvas, "Legal", {0, 0, 200, 100});
    legal.AddComponent<Helpers::SimpleOpenUrl>().url = "https://example.org/cgu";
    ASSERT_NE(legal.GetComponent<Engine::Button>(), nullptr) << "a button is added when missing";
    ui.Click(legal);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/cgu"}));

    SceneObject& empty = Testing::MakeImageBox(canvas, "Empty", {300, 0, 200, 100});
    auto& own = empty.AddComponent<Engine::Button>();
    empty.AddComponent<Helpers::SimpleOpenUrl>();
    EXPECT_EQ(empty.GetComponent<Engine::Button>(), &own) << "the existing button is used";
    ui.Click(empty);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(harness.Log().Contains("Trying to open an empty url, please set an url to this component",
                                       Engine::LogLevel::Error));
}

TEST(UrlOpenerTest, TheSystemOpenerGetsTheUrlAsOneArgumentWithoutAShell) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zev21-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "args";
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '" << out.string()
               << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    const std::string url = "https://example.org/a b?x=1&y=$(touch pwned);echo";
    const bool started = Engine::UrlOpener::SpawnSystemOpener(url);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::stringstream got;
    got << std::ifstream(out).rdbuf();
    EXPECT_EQ(got.str(), "1|" + url + "|");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
    fs::remove_all(dir);
}

} // namespace
