/*
 * Checks, with a table of load types and page names, which role TargetRoleFor gives a target, or
 * that it gives none.
 */
#include "app/ar/ImageTargets/TargetRole.h"

#include <gtest/gtest.h>

namespace {

TEST(TargetRole, FollowsTheTypeOfTheLoadAndThePageName) {
    struct Case {
        ImageTargetType type;
        const char* name;
        std::optional<TargetRole> role;
    };
    // The name matters only in the AssetBundle rows: p01 in either letter case, even mid-name,
    // gives the loader, while p02, p10 and p0 give a scene element. Json and the cast value give
    // no role.
    const Case cases[] = {
        {ImageTargetType::AssetBundle, "national-p01", TargetRole::AssetBundleLoader},
        {ImageTargetType::AssetBundle, "NATIONAL-P01", TargetRole::AssetBundleLoader},
        {ImageTargetType::AssetBundle, "regional-P01-bis", TargetRole::AssetBundleLoader},
        {ImageTargetType::AssetBundle, "national-p02", TargetRole::JsonSceneElement},
        {ImageTargetType::AssetBundle, "national-p10", TargetRole::JsonSceneElement},
        {ImageTargetType::AssetBundle, "p0", TargetRole::JsonSceneElement},
        {ImageTargetType::DataSetLoader, "national", TargetRole::SelectCatalogue},
        {ImageTargetType::DataSetLoader, "national-p01", TargetRole::SelectCatalogue},
        {ImageTargetType::Marker, "marker:1", TargetRole::SelectMarker},
        {ImageTargetType::Json, "national-p02", std::nullopt},
        {static_cast<ImageTargetType>(7), "national-p02", std::nullopt},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows share one expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TargetRoleFor(c.type, c.name), c.role);
    }
}

} // namespace
