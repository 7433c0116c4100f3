#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A panel whose "star" grows from 0 to 1 in 0.5 s as it appears, and whose hidden "badge" waits to be played.
Template PanelTemplate() {
    return Template("Panel", [](SceneObject& root) {
        SceneObject& star = SceneObject::Create("star", &root);
        star.AddComponent<TweenAnimation>().SetRecipe([](SceneObject& o) {
            return TransformTweens::LocalScale(o.GetTransform(), 1, 0.5f)
                .StartingAt(Vector3{})
                .WithEase(Ease::Linear);
        });
        SceneObject& badge = SceneObject::Create("badge", &root);
        badge.AddComponent<TweenAnimation>().SetRecipe(
            [](SceneObject& o) {
                return TransformTweens::LocalPosition(o.GetTransform(), {0, 10, 0}, 0.5f);
            },
            false);
        badge.SetActive(false);
    });
}

class TweenAnimationTest : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.GetScenes().CreateScene("Tweens");
    SceneObject& panel = *Instantiate(PanelTemplate(), scene);
    Transform& star = panel.Find("star")->GetTransform();
    Transform& badge = panel.Find("badge")->GetTransform();
};

TEST_F(TweenAnimationTest, AuthoredTweenPlaysWhenItsObjectComesToLifeAndReplaysOnRestart) {
    EXPECT_FLOAT_EQ(star.GetLocalScale().x, 0);
    runtime.AdvanceSeconds(0.6, 0.05);
    EXPECT_FLOAT_EQ(star.GetLocalScale().x, 1);
    EXPECT_FALSE(star.GetComponent<TweenAnimation>()->IsPlaying());

    TweenAnimation::RestartAll(panel);
    EXPECT_FLOAT_EQ(star.GetLocalScale().x, 0);
    runtime.AdvanceSeconds(0.25, 0.05);
    EXPECT_NEAR(star.GetLocalScale().x, 0.5f, 1e-4);
}

TEST_F(TweenAnimationTest, RestartAllReachesAnimationsOfInactiveObjectsThatDoNotPlayByThemselves) {
    runtime.AdvanceSeconds(0.6, 0.05);
    EXPECT_EQ(badge.GetLocalPosition().y, 0);
    TweenAnimation::RestartAll(panel);
    runtime.AdvanceSeconds(0.6, 0.05);
    EXPECT_FLOAT_EQ(badge.GetLocalPosition().y, 10);
}

TEST_F(TweenAnimationTest, DestroyedComponentKillsItsTween) {
    auto* animation = star.GetComponent<TweenAnimation>();
    const TweenHandle tween = animation->GetTween();
    Destroy(*animation);
    runtime.StepFrames(1);
    EXPECT_FALSE(tween.IsActive());
}

} // namespace
} // namespace Engine
