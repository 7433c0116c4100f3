/*
 * Checks text layout from font lookup to drawn pixels. Most tests take a family from a font
 * library, put it into TextSettings, build a TextLayout from one or more runs and then read line
 * counts, content size, glyph positions or underlines without drawing anything. Expected sizes are
 * mostly derived from a first, unconstrained layout, so they do not depend on exact font metrics.
 * The cache test counts builds, and the last test paints a layout into a render target and reads
 * the pixels back.
 */
#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayoutCache.h"
#include "tests/engine/render/OffscreenFixture.h"

#include <algorithm>

using namespace Engine::Render;
using Engine::TextRun;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // A width or height of 0 leaves that side unbounded, which is how the tests obtain the natural
    // size of a text before they choose a box for it.
    TextSettings Settings(float width = 0, float height = 0) {
        TextSettings s;
        s.family = _fonts.Find("OpenSans");
        s.pixelSize = 20;
        s.width = width;
        s.height = height;
        return s;
    }
    static std::vector<TextRun> Plain(std::string text) { return {Run(std::move(text))}; }
    static TextRun Run(std::string text, bool bold = false, bool underline = false,
                       std::optional<Engine::Color> color = std::nullopt) {
        return {std::move(text), bold, false, underline, color};
    }
    FontLibrary _fonts;
};

TEST_F(TextLayoutTest, DefaultFamilyLoadsFromDebianFonts) { ASSERT_NE(_fonts.Find("OpenSans"), nullptr); }

TEST_F(TextLayoutTest, UnknownFamilyFallsBackToTheDefaultWithOneError) {
    auto capture = std::make_shared<Engine::CaptureLogSink>();
    Engine::Log::AddSink(capture);
    // The name is registered but its file does not exist, so the failure comes when the font is
    // looked up. The second Find must give the same family without logging again.
    _fonts.Register("Missing", {"NoSuchFont-Regular.ttf", "", "", ""});
    const FontFamily* first = _fonts.Find("Missing");
    const FontFamily* second = _fonts.Find("Missing");
    Engine::Log::RemoveSink(capture);
    EXPECT_EQ(first, _fonts.Find("OpenSans"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(capture->Count(Engine::LogLevel::Error), 1);
}

TEST_F(TextLayoutTest, NoFontAtAllGivesNoFamilyAndAnEmptyLayout) {
    // A separate library whose default name itself points at an absent file: the fallback has
    // nothing to fall back to, so Find gives null and Build has to accept a null family.
    FontLibrary empty;
    empty.Register("OpenSans", {"Absent.ttf", "", "", ""});
    TextSettings s = Settings();
    s.family = empty.Find("OpenSans");
    EXPECT_EQ(s.family, nullptr);
    EXPECT_TRUE(TextLayout::Build(Plain("Bonjour"), s).Glyphs().empty());
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheBox) {
    TextLayout one = TextLayout::Build(Plain("Bouteille ajoutée à vos favoris"), Settings());
    EXPECT_EQ(one.LineCount(), 1);
    // Words rarely split into equal halves, so the 20 extra pixels let the longer part fit and the
    // text take two lines instead of three.
    TextLayout wrapped =
        TextLayout::Build(Plain("Bouteille ajoutée à vos favoris"), Settings(one.ContentWidth() / 2 + 20));
    EXPECT_EQ(wrapped.LineCount(), 2);
    EXPECT_LE(wrapped.ContentWidth(), one.ContentWidth() / 2 + 20);
    TextSettings noWrap = Settings(one.ContentWidth() / 2);
    noWrap.wrap = false;
    EXPECT_EQ(TextLayout::Build(Plain("Bouteille ajoutée à vos favoris"), noWrap).LineCount(), 1);
}

TEST_F(TextLayoutTest, NoBreakSpaceKeepsWordsTogether) {
    // The literal is split after \xA0 because a hex escape takes as many hex digits as follow it
    // and would otherwise swallow the zeros of 000.
    const float width = TextLayout::Build(Plain("12\xC2\xA0"
                                                "000 bouteilles"),
                                          Settings())
                            .ContentWidth();
    TextLayout narrow = TextLayout::Build(Plain("12\xC2\xA0"
                                                "000 bouteilles"),
                                          Settings(width * 0.6f));
    ASSERT_EQ(narrow.LineCount(), 2);
    // Glyphs 0 to 5 are the two digits of 12, the no-break space and the three zeros. Glyph 6 is
    // the first one past the break, and y grows downwards, so it must be larger there.
    EXPECT_EQ(narrow.Glyphs()[0].y, narrow.Glyphs()[5].y) << "\"12 000\" stays on the first line";
    EXPECT_LT(narrow.Glyphs()[5].y, narrow.Glyphs()[6].y) << "the break is at the ordinary space";
}

TEST_F(TextLayoutTest, NewlinesStartLinesAndLongWordsBreakInside) {
    // The empty line between the two newlines counts too: Rouge, Blanc, nothing, Rosé make four.
    EXPECT_EQ(TextLayout::Build(Plain("Rouge\nBlanc\n\nRosé"), Settings()).LineCount(), 4);
    EXPECT_GT(TextLayout::Build(Plain("Anticonstitutionnellement"), Settings(60)).LineCount(), 2);
}

TEST_F(TextLayoutTest, TruncateDropsLinesBelowTheBox) {
    TextSettings s = Settings(60, 60);
    s.truncate = true;
    // Four lines are asked for in a box 60 high; two fit, and a third at this pixel size would
    // pass the bottom.
    TextLayout l = TextLayout::Build(Plain("Rouge\nBlanc\nRosé\nEffervescent"), s);
    EXPECT_EQ(l.LineCount(), 2);
    EXPECT_LE(l.ContentHeight(), 60);
}

TEST_F(TextLayoutTest, EllipsisCutsWhatDoesNotFit) {
    TextSettings s = Settings(120, 30);
    s.ellipsis = true;
    TextLayout cut = TextLayout::Build(Plain("Bouteille ajoutée à vos favoris"), s);
    EXPECT_EQ(cut.LineCount(), 1);
    EXPECT_LE(cut.ContentWidth(), 120);
    // Without wrapping and without a height, the width alone decides the cut. The lower bound of
    // 80 shows that the line is filled up to near the box and not cut back to almost nothing.
    s.wrap = false;
    s.height = 0;
    TextLayout line = TextLayout::Build(Plain("Bouteille ajoutée à vos favoris"), s);
    EXPECT_LE(line.ContentWidth(), 120);
    EXPECT_GT(line.ContentWidth(), 80);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float left, top; // expected offsets as fractions of the free space
    };
    const Case cases[] = {{HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
                          {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
                          {HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1}};
    // Laid out without a box, this gives both the free space and the glyph origin to measure from.
    // Centred in 300 x 200, the first glyph must move by half of 300 minus the content width,
    // within a pixel.
    const TextLayout natural = TextLayout::Build(Plain("Vin"), Settings());
    for (const Case& c : cases) {
        TextSettings s = Settings(300, 200);
        s.horizontal = c.h;
        s.vertical = c.v;
        TextLayout l = TextLayout::Build(Plain("Vin"), s);
        const float freeX = 300 - natural.ContentWidth(), freeY = 200 - natural.ContentHeight();
        EXPECT_NEAR(l.Glyphs()[0].x - natural.Glyphs()[0].x, freeX * c.left, 1.0f);
        EXPECT_NEAR(l.Glyphs()[0].y - natural.Glyphs()[0].y, freeY * c.top, 1.0f);
    }
}

TEST_F(TextLayoutTest, RunsTakeTheirFaceColourAndUnderline) {
    const Engine::Color red{1, 0, 0, 1};
    TextLayout l = TextLayout::Build(
        {Run("Vin "), Run("rouge", true, false, red), Run(" souligné", false, true)}, Settings());
    const FontFamily& family = *_fonts.Find("OpenSans");
    ASSERT_GE(l.Glyphs().size(), 10u);
    // Glyph 0 belongs to the first run and glyph 4 to the bold red one. The check that the two
    // faces differ matters: if bold fell back to the regular face, the comparison for glyph 4
    // would prove nothing.
    EXPECT_EQ(l.Glyphs()[0].face, &family.Regular());
    EXPECT_EQ(l.Glyphs()[4].face, &family.Face(true, false));
    EXPECT_NE(&family.Face(true, false), &family.Regular());
    EXPECT_EQ(l.Glyphs()[4].color, red);
    EXPECT_EQ(l.Glyphs()[0].color, std::nullopt) << "runs without a colour take the label's when drawn";
    ASSERT_EQ(l.Underlines().size(), 1u);
    EXPECT_GT(l.Underlines()[0].rect.x, l.Glyphs()[8].x);
    EXPECT_GT(l.Underlines()[0].rect.y, l.Glyphs()[0].y) << "below the baseline";
}

TEST_F(TextLayoutTest, CacheRebuildsOnlyWhenTheLabelChanges) {
    TextLayoutCache cache;
    // The two ints serve only as distinct addresses to key the cache. Builds run 1 for Favoris,
    // none for its repeat, 2 for the new text, 3 for the new width and 4 for the second key with
    // identical content.
    int label = 0, other = 0;
    cache.Get(&label, Plain("Favoris"), Settings());
    cache.Get(&label, Plain("Favoris"), Settings());
    EXPECT_EQ(cache.BuildCount(), 1u);
    cache.Get(&label, Plain("Panier"), Settings());
    cache.Get(&label, Plain("Panier"), Settings(100));
    cache.Get(&other, Plain("Panier"), Settings(100));
    EXPECT_EQ(cache.BuildCount(), 4u);
    for (int i = 0; i < 3; ++i) cache.EndFrame(2);
    EXPECT_EQ(cache.Size(), 0u) << "labels not drawn any more are forgotten";
}

class TextDrawTest : public OffscreenFixture {};

TEST_F(TextDrawTest, GlyphsAreDrawnInTheirColourInsideTheLayout) {
    GlyphAtlas atlas(512);
    Painter painter(atlas);
    RenderTarget target(200, 60);
    FontLibrary fonts;
    TextSettings s;
    s.family = fonts.Find("OpenSans");
    s.pixelSize = 24;
    TextLayout l = TextLayout::Build({{"Favoris", false, false, false, std::nullopt}}, s);
    const Engine::Color white{};
    painter.Begin(target, &white);
    painter.DrawText(l, 20, 10, Engine::Color{1, 0, 0, 1}, 1);
    painter.End();
    Pixels p = Read(target);
    int inside = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            // Red ink on a light ground keeps the red channel high and pulls green down, so a
            // green value under 128 marks a pixel mostly covered by a glyph.
            const bool ink = p.At(x, y)[1] < 128;
            // The layout is drawn at 20, 10, so its box starts there; two more columns on the
            // right allow for ink slightly past the measured width.
            const bool in = x >= 20 && x < 20 + l.ContentWidth() + 2 && y >= 10 && y < 10 + l.ContentHeight();
            (in ? inside : outside) += ink;
            if (ink) {
                EXPECT_GT(p.At(x, y)[0], 200) << "red ink";
            }
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

} // namespace
