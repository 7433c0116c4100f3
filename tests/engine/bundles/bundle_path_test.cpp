/*
 * Checks a table of paths against the rule for names inside a bundle: relative, with forward
 * slashes, and without empty, "." or ".." segments.
 */
#include "engine/bundles/BundlePath.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    bool safe;
};

class BundlePath : public testing::TestWithParam<PathCase> {};

TEST_P(BundlePath, RefusesWhatCouldLeaveTheBundle) {
    EXPECT_EQ(Engine::Bundles::IsSafeBundlePath(GetParam().path), GetParam().safe) << GetParam().path;
}

// Dots inside a name are fine, as "a.b/c..d" shows. "models//x" and "models/" fail for an empty
// segment, and "C:/x" although it has no leading slash.
INSTANTIATE_TEST_SUITE_P(Paths, BundlePath,
                         testing::Values(PathCase{"manifest.json", true}, PathCase{"models/bottle.glb", true},
                                         PathCase{"a.b/c..d", true}, PathCase{"", false},
                                         PathCase{"../x", false}, PathCase{"models/../../x", false},
                                         PathCase{"..", false}, PathCase{"/etc/passwd", false},
                                         PathCase{"C:/x", false}, PathCase{"models\\x", false},
                                         PathCase{"models//x", false}, PathCase{"./x", false},
                                         PathCase{"models/", false}));

} // namespace
