#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTweensTest : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.GetScenes().CreateScene("Tweens");
    SceneObject& parent = SceneObject::Create("parent", scene);
    SceneObject& child = SceneObject::Create("child", &parent);
};

TEST_F(TransformTweensTest, MovesScalesInLocalAndWorldSpace) {
    parent.GetTransform().SetLocalPosition({100, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    Transform& t = child.GetTransform();

    TransformTweens::Position(t, {120, 40, 0}, 0.5f).WithEase(Ease::Linear);
    runtime.AdvanceSeconds(0.5, 0.05);
    ExpectNear(t.GetPosition(), {120, 40, 0});
    ExpectNear(t.GetLocalPosition(), {10, 20, 0});

    TransformTweens::LocalPosition(t, {0, 0, 0}, 0.5f).WithEase(Ease::Linear);
    TransformTweens::LocalScale(t, 3, 0.5f).WithEase(Ease::Linear);
    runtime.AdvanceSeconds(0.25, 0.05);
    ExpectNear(t.GetLocalPosition(), {5, 10, 0});
    ExpectNear(t.GetLocalScale(), {2, 2, 2});
    runtime.AdvanceSeconds(0.25, 0.05);
    ExpectNear(t.GetLocalScale(), {3, 3, 3});
}

TEST_F(TransformTweensTest, RotationTurnsBackTheShortWay) {
    Transform& icon = child.GetTransform();
    TransformTweens::LocalRotation(icon, {0, 0, -45}, 0.25f);
    runtime.AdvanceSeconds(0.25, 0.05);
    EXPECT_NEAR(icon.GetLocalEulerAngles().z, 315, 1e-2);

    TransformTweens::LocalRotation(icon, {0, 0, 0}, 0.25f).WithEase(Ease::Linear);
    runtime.AdvanceSeconds(0.125, 0.025);
    EXPECT_NEAR(icon.GetLocalEulerAngles().z, 337.5f, 1e-2); // via -22.5, not via 157.5
}

TEST_F(TransformTweensTest, IncrementalRotationOfMinus40PerTenthTurns400DegreesPerSecond) {
    Transform& spinner = child.GetTransform();
    TransformTweens::LocalRotation(spinner, {0, 0, -40}, 0.1f)
        .WithEase(Ease::Linear)
        .Repeat(TweenHandle::Forever, LoopMode::Incremental);
    // Sampled off the cycle ends, where a restarting loop would snap back to 0.
    for (const double at : {0.05, 0.25, 0.55, 1.05}) {
        runtime.AdvanceSeconds(at - runtime.GetClock().realTime, 0.005);
        const float turned = float(-400.0 * at);
        const float expected = std::fmod(std::fmod(turned, 360.0f) + 360.0f, 360.0f);
        EXPECT_NEAR(spinner.GetLocalEulerAngles().z, expected, 0.05f) << "at " << at << " s";
    }
}

TEST_F(TransformTweensTest, TweensDieWithTheirTransform) {
    TransformTweens::LocalScale(child.GetTransform(), 2, 1);
    TransformTweens::LocalPosition(parent.GetTransform(), {1, 1, 1}, 1);
    runtime.StepFrames(1);
    Destroy(child);
    runtime.StepFrames(2);
    EXPECT_EQ(TweenSystem::Current().RunningCount(), 1u);
    EXPECT_EQ(TweenSystem::Current().KillTweensOf(parent.GetTransform()), 1);
}

} // namespace
} // namespace Engine
