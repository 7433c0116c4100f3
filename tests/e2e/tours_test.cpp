// Every tour of tours/ plays to its end on the app against a fresh backend, and writes the screenshots
// it names.
#include "tests/support/app/AppDrive.h"
#include "tests/support/app/LocalBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Runs while the suite is instantiated, before a test body starts. The order of a directory
// iterator is unspecified, so the names are sorted to keep the test order stable.
std::vector<std::string> Tours() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZEV21_SOURCE_DIR) + "/tours"))
        if (entry.path().extension() == ".tour") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ScreenshotsOf(const std::filesystem::path& tour) {
    std::vector<std::string> files;
    std::ifstream file(tour);
    for (std::string line; std::getline(file, line);)
        if (line.starts_with("screenshot ")) files.push_back(line.substr(11));
    // The prefix with its space is 11 characters long, so "screenshot menu.png" gives "menu.png".
    // A tour that cannot be opened gives an empty list.
    return files;
}

bool IsPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A missing file or one shorter than 8 bytes leaves the stream failed, so it counts as no PNG
    // before the signature is compared.
    return in && std::string(signature, 8) == "\x89PNG\r\n\x1a\n";
}

class TourTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TourTest, PlaysToTheEndAndWritesItsScreenshots) {
    Testing::LocalBackend backend;
    ASSERT_GT(backend.Port(), 0) << "the backend did not start";
    Testing::AppDrive app(backend);
    const std::filesystem::path tour = std::string(ZEV21_SOURCE_DIR) + "/tours/" + GetParam() + ".tour";
    const Testing::AppDrive::Run run = app.Play(tour);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const std::string& shot : ScreenshotsOf(tour)) EXPECT_TRUE(IsPng(app.Shots() / shot)) << shot;
}

// GoogleTest allows no dash in a parameter name, so "a-b" becomes "a_b". Two tours that differ
// only in dash and underscore would clash.
INSTANTIATE_TEST_SUITE_P(Tours, TourTest, ::testing::ValuesIn(Tours()), [](const auto& testInfo) {
    std::string name = testInfo.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
