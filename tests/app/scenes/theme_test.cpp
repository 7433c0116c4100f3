/*
 * Checks the contrast arithmetic of the colour theme against known ratios, then holds each pair
 * the theme itself lists to a minimum, so a colour change that makes text hard to read fails here.
 */
#include "app/scenes/Theme.h"

#include <gtest/gtest.h>

using AppScenes::Theme;

namespace {

TEST(Theme, ContrastRatioFollowsTheLuminanceFormula) {
    const struct {
        Engine::Color a, b;
        float ratio;
    } cases[] = {
        {Engine::Color::Black(), Engine::Color::White(), 21.0f},
        {Engine::Color::White(), Engine::Color::Black(), 21.0f},
        {Theme::Cream, Theme::Cream, 1.0f},
        // Mid grey #777777 on white, a known near-miss of 4.5:1.
        {Engine::Color{0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f}, Engine::Color::White(), 4.48f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Theme::ContrastRatio(c.a, c.b), c.ratio, 0.02f);
}

TEST(Theme, EveryColourPairTheScreensUseIsReadable) {
    ASSERT_FALSE(Theme::ContrastPairs().empty());
    for (const auto& pair : Theme::ContrastPairs()) {
        // Large text may go down to 3:1, other text needs 4.5:1, as in WCAG level AA.
        const float needed = pair.large ? 3.0f : 4.5f;
        EXPECT_GE(Theme::ContrastRatio(pair.ink, pair.ground), needed) << pair.use;
    }
}

} // namespace
