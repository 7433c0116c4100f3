#include "engine/platform/SystemUrlOpener.h"

#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// A stand-in opener that writes its argument count and first argument to a file.
class SystemUrlOpenerTest : public testing::Test {
protected:
    void SetUp() override {
        _script = _dir / "opener";
        std::ofstream(_script) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '"
                               << (_dir / "out.tmp").string() << "'\nmv '" << (_dir / "out.tmp").string()
                               << "' '" << (_dir / "out").string() << "'\n";
        std::filesystem::permissions(_script, std::filesystem::perms::owner_all);
    }

    std::string WaitForOutput() {
        for (int i = 0; i < 500 && !std::filesystem::exists(_dir / "out"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(_dir / "out");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Testing::TempFolder _dir;
    std::filesystem::path _script;
};

TEST_F(SystemUrlOpenerTest, PassesTheUrlAsOneUninterpretedArgument) {
    const std::string url = "https://x.example/a b?q=$(touch pwned);echo 'hi'&x=`id`|\"";
    Engine::SystemUrlOpener opener(_script.string());
    ASSERT_TRUE(opener.Open(url));
    EXPECT_EQ(WaitForOutput(), "1\n" + url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(SystemUrlOpenerTest, MissingProgramFails) {
    Engine::SystemUrlOpener opener((_dir / "no-such-opener").string());
    EXPECT_FALSE(opener.Open("https://zev21.fr"));
}

} // namespace
