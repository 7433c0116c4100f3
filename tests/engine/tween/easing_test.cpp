#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <array>

namespace Engine {
namespace {

struct EaseRow {
    const char* name;
    Ease ease;
    std::array<float, 5> at; // progress 0, 0.25, 0.5, 0.75, 1
};

const EaseRow Rows[] = {
    {"Linear", Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {"QuadIn", Ease::QuadIn, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"QuadOut", Ease::QuadOut, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {"QuadInOut", Ease::QuadInOut, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"CubicIn", Ease::CubicIn, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {"CubicOut", Ease::CubicOut, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {"CubicInOut", Ease::CubicInOut, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {"CircIn", Ease::CircIn, {0, 0.0317541f, 0.1339746f, 0.3385622f, 1}},
    {"CircOut", Ease::CircOut, {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
    {"CircInOut", Ease::CircInOut, {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
    {"BounceIn", Ease::BounceIn, {0, 0.02734375f, 0.234375f, 0.52734375f, 1}},
    {"BounceOut", Ease::BounceOut, {0, 0.47265625f, 0.765625f, 0.97265625f, 1}},
    {"BounceInOut", Ease::BounceInOut, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
};

TEST(Easing, CurvesAtQuarterSteps) {
    for (const auto& row : Rows)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Easing::Apply(row.ease, float(i) * 0.25f), row.at[std::size_t(i)], 1e-5f)
                << row.name << " at " << float(i) * 0.25f;
}

TEST(Easing, ProgressOutsideTheCycleIsClamped) {
    for (const auto& row : Rows) {
        EXPECT_EQ(Easing::Apply(row.ease, -0.5f), 0.0f) << row.name;
        EXPECT_EQ(Easing::Apply(row.ease, 1.5f), 1.0f) << row.name;
    }
}

TEST(Easing, DefaultIsQuadOut) { EXPECT_EQ(Easing::Default, Ease::QuadOut); }

} // namespace
} // namespace Engine
