#include "engine/scene3d/CameraLens.h"

#include <gtest/gtest.h>

using Engine::CameraLens;

namespace {

struct ProjectionCase {
    const char* name;
    CameraLens::Intrinsics lens;
    float viewWidth, viewHeight;
    CameraLens::Projection expected;
};

class CameraLensProjection : public testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraLensProjection, MapsThePictureOntoTheViewAsTheBackgroundShowsIt) {
    const ProjectionCase& c = GetParam();
    CameraLens lens;
    lens.SetIntrinsics(c.lens);
    const CameraLens::Projection p = lens.ProjectionFor(c.viewWidth, c.viewHeight);
    EXPECT_NEAR(p.scaleX, c.expected.scaleX, 1e-5f);
    EXPECT_NEAR(p.scaleY, c.expected.scaleY, 1e-5f);
    EXPECT_NEAR(p.offsetX, c.expected.offsetX, 1e-5f);
    EXPECT_NEAR(p.offsetY, c.expected.offsetY, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraLensProjection,
    testing::Values(
        // The view is the picture: focal length over half the size, no offset for a centred lens.
        ProjectionCase{"SameSize", {320, 320, 320, 240, 640, 480}, 640, 480, {1, 4.0f / 3, 0, 0}},
        // Twice as large a view: the same projection.
        ProjectionCase{"Scaled", {320, 320, 320, 240, 640, 480}, 1280, 960, {1, 4.0f / 3, 0, 0}},
        // A portrait view crops the landscape picture's sides: it is scaled by 960 / 480 = 2.
        ProjectionCase{
            "CroppedSides", {320, 320, 320, 240, 640, 480}, 540, 960, {2 * 2 * 320 / 540.0f, 4.0f / 3, 0, 0}},
        // The principal point 40 pixels right and 24 below the middle moves the picture's centre right
        // and down (y up in device coordinates).
        ProjectionCase{"OffCentre", {320, 320, 360, 264, 640, 480}, 640, 480, {1, 4.0f / 3, 0.125f, -0.1f}}),
    [](const testing::TestParamInfo<ProjectionCase>& param) { return std::string(param.param.name); });

TEST(CameraLens, RefusesALensThatProjectsNothing) {
    const CameraLens::Intrinsics bad[] = {{0, 300, 320, 240, 640, 480},
                                          {300, -1, 320, 240, 640, 480},
                                          {300, 300, 320, 240, 0, 480},
                                          {300, 300, NAN, 240, 640, 480}};
    for (const auto& intrinsics : bad) {
        CameraLens lens;
        lens.SetIntrinsics(intrinsics);
        EXPECT_FALSE(lens.IsValid());
        // Without a lens the projection is the identity, and the renderer keeps the field of view.
        EXPECT_EQ(lens.ProjectionFor(640, 480).scaleX, 1);
    }
}

} // namespace
