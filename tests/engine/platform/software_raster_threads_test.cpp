#include "engine/platform/SoftwareRasterThreads.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::SoftwareRasterThreads;

TEST(SoftwareRasterThreadsTest, GrowWithTheWindowWithinTwoToFour) {
    struct Case {
        int width, height, threads;
    };
    for (const Case& c : {Case{450, 800, 2}, Case{360, 780, 2}, Case{1080, 1200, 4}, Case{1080, 1920, 4},
                          Case{720, 1280, 3}, Case{0, 0, 2}, Case{-5, 800, 2}, Case{100000, 100000, 4}})
        EXPECT_EQ(SoftwareRasterThreads::For(c.width, c.height), c.threads) << c.width << "x" << c.height;
}

TEST(SoftwareRasterThreadsTest, AUsersOwnSettingIsKept) {
    ::unsetenv("LP_NUM_THREADS");
    SoftwareRasterThreads::Limit(450, 800);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "2");
    ::setenv("LP_NUM_THREADS", "8", 1);
    SoftwareRasterThreads::Limit(450, 800);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "8");
    ::unsetenv("LP_NUM_THREADS");
}

} // namespace
