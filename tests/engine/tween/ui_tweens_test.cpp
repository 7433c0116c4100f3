#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

class UiTweensTest : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.GetScenes().CreateScene("Tweens");
    SceneObject& view = RectTransform::CreateObject("view");
    RectTransform& rect = *RectTransform::Of(view);

    // Runs `seconds` in frames of 0.05 s.
    void Run(double seconds) { runtime.AdvanceSeconds(seconds, 0.05); }
};

TEST_F(UiTweensTest, AnchoredAxesMoveIndependently) {
    rect.SetAnchoredPosition({10, 20});
    UiTweens::AnchoredX(rect, 110, 1).WithEase(Ease::Linear);
    UiTweens::AnchoredY(rect, -80, 0.5f).WithEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(rect.GetAnchoredPosition().x, 60, 1e-3);
    EXPECT_NEAR(rect.GetAnchoredPosition().y, -80, 1e-3);
    UiTweens::AnchoredPosition(rect, {0, 0}, 0.5f);
    Run(0.5);
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2(0, 0));
}

TEST_F(UiTweensTest, ToastSlidesInFromBelowItsHeightStartingAtOnce) {
    rect.SetSizeDelta({300, 100});
    rect.SetAnchoredPosition({40, 500});
    UiTweens::AnchoredY(rect, 20, 0.25f).StartingAt(-1.5f * rect.GetSize().y).WithEase(Ease::BounceIn);
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2(40, -150));
    Run(0.25);
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2(40, 20));
}

TEST_F(UiTweensTest, SizeKeepsTheWidthWhenOnlyTheHeightChanges) {
    rect.SetSizeDelta({200, 40});
    UiTweens::Size(rect, {200, 240}, 0.5f).WithEase(Ease::Linear);
    Run(0.25);
    EXPECT_NEAR(rect.GetSizeDelta().y, 140, 1e-3);
    EXPECT_EQ(rect.GetSizeDelta().x, 200);
}

TEST_F(UiTweensTest, AlphaOfEveryKindOfGraphicAndOfAGroup) {
    auto& image = view.AddComponent<Image>();
    SceneObject& picture = RectTransform::CreateObject("picture", &view);
    auto& raw = picture.AddComponent<RawImage>();
    SceneObject& caption = RectTransform::CreateObject("caption", &view);
    auto& label = caption.AddComponent<Text>();
    auto& group = view.AddComponent<CanvasGroup>();
    std::vector<Graphic*> graphics{&image, &raw, &label};
    for (Graphic* g : graphics) UiTweens::Alpha(*g, 1, 0.25f).StartingAt(0.0f).WithEase(Ease::Linear);
    UiTweens::Alpha(group, 0, 0.5f).WithEase(Ease::Linear);
    for (Graphic* g : graphics) EXPECT_EQ(g->GetAlpha(), 0);
    Run(0.125);
    for (Graphic* g : graphics) EXPECT_NEAR(g->GetAlpha(), 0.5f, 1e-4);
    EXPECT_NEAR(group.GetAlpha(), 0.75f, 1e-4);
}

TEST_F(UiTweensTest, TintBlendsEveryChannel) {
    auto& image = view.AddComponent<Image>();
    image.SetColor({0, 0, 1, 1});
    UiTweens::Tint(image, {1, 0.5f, 0, 0}, 1).WithEase(Ease::Linear);
    Run(0.5);
    const Color c = image.GetColor();
    EXPECT_NEAR(c.r, 0.5f, 1e-4);
    EXPECT_NEAR(c.g, 0.25f, 1e-4);
    EXPECT_NEAR(c.b, 0.5f, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
}

TEST_F(UiTweensTest, LoaderFillGoesBackAndForthForever) {
    auto& image = view.AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    UiTweens::FillAmount(image, 0.25f, 2.5f)
        .StartingAt(0.9f)
        .WithEase(Ease::Linear)
        .Repeat(TweenHandle::Forever, LoopMode::BackAndForth);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.9f);
    Run(2.5);
    EXPECT_NEAR(image.GetFillAmount(), 0.25f, 1e-3);
    Run(2.5);
    EXPECT_NEAR(image.GetFillAmount(), 0.9f, 1e-3);
}

TEST_F(UiTweensTest, SliderValueTellsItsListeners) {
    auto& slider = view.AddComponent<Slider>();
    std::vector<float> heard;
    slider.OnValueChanged().Add([&](float v) { heard.push_back(v); });
    UiTweens::Value(slider, 0.5f, 0.15f).WithEase(Ease::Linear);
    Run(0.15);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.5f);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard.back(), 0.5f);
}

TEST_F(UiTweensTest, TypedTextShowsHalfItsVisibleCharactersAtHalfTimeWithMarkupIntact) {
    auto& label = view.AddComponent<Text>();
    label.SetText("Ancien texte");
    const std::string typed = "Accéder à <b>mon</b> <color=#FF0000>panier</color>";
    const std::size_t visible = RichText::VisibleCharacterCount(typed);
    ASSERT_EQ(visible, 20u);
    UiTweens::TypeText(label, typed, 0.5f).WithEase(Ease::Linear).WithDelay(0.1f);
    Run(0.05);
    EXPECT_EQ(label.GetText(), "Ancien texte"); // nothing changes during the delay
    Run(0.05 + 0.25);
    EXPECT_EQ(label.GetText(), typed);
    EXPECT_EQ(label.GetMaxVisibleCharacters(), int(visible / 2));
    Run(0.25);
    EXPECT_EQ(label.GetText(), typed);
    EXPECT_EQ(label.GetMaxVisibleCharacters(), -1);
}

TEST_F(UiTweensTest, MaterialFloatAndColourProperties) {
    Material material;
    material.SetFloat("_GlobalAlpha", 0.5f);
    MaterialTweens::Float(material, "_GlobalAlpha", 0, 0.5f).WithEase(Ease::Linear);
    MaterialTweens::Colour(material, "_Color", {1, 1, 1, 1}, 0.5f)
        .StartingAt(Color{0, 0, 0, 1})
        .WithEase(Ease::Linear);
    Run(0.25);
    EXPECT_NEAR(material.GetFloat("_GlobalAlpha"), 0.25f, 1e-4);
    EXPECT_NEAR(material.GetColor("_Color").g, 0.5f, 1e-4);
    EXPECT_EQ(TweenSystem::Current().KillTweensOf(material), 2);
}

TEST_F(UiTweensTest, TweenOfADestroyedGraphicEndsWithIt) {
    SceneObject& badge = RectTransform::CreateObject("badge", &view);
    auto& image = badge.AddComponent<Image>();
    auto fade = UiTweens::Alpha(image, 0, 1);
    Run(0.1);
    Destroy(badge);
    Run(0.1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(TweenSystem::Current().RunningCount(), 0u);
}

} // namespace
} // namespace Engine
