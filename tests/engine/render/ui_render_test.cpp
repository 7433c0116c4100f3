/*
 * Builds small UI scenes from canvases, images, texts and masks, draws them through the renderer
 * fixture and judges the result in two ways: by the colours of chosen pixels and by the renderer's
 * own counters. The layout cache's build count shows which labels were walked, and the painter's
 * filled pixel count shows how much was painted, so work that was skipped is visible even where
 * the picture is the same. Scene objects stay in place between draws of one test, so a later Draw
 * shows the earlier objects plus whatever was changed or added.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/render/HexColor.h"
#include "engine/render/ImageShape.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/RendererFixture.h"

using namespace Engine;

namespace {

// The tests tell these apart by single channels: Gold has a green of 162 and a blue of 39,
// Burgundy a green of only 26, and Charcoal is 43 in all three.
const Color Burgundy = Render::HexColor(0x6D1A36);
const Color Gold = Render::HexColor(0xC9A227);
const Color Charcoal = Render::HexColor(0x2B2B2B);
const Color Magenta{1, 0, 1, 1};
const Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1}, White{1, 1, 1, 1};

// Rectangles are given from the parent's top-left corner, as a designer measures them.
class UiRenderTest : public RendererFixture {
public:
    static SceneObject& CanvasObject(const char* name, int sortingOrder) {
        SceneObject& o = RectTransform::CreateObject(name);
        o.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        return o;
    }
    // Insets are measured from the parent's left and top edges, so nested boxes add up: a box at
    // 20, 20 in a card at 40, 40 starts at 60, 60 on screen. Negative insets put it partly or
    // wholly outside its parent.
    static SceneObject& Box(const char* name, SceneObject& parent, Render::RectF r) {
        SceneObject& o = RectTransform::CreateObject(name, &parent);
        auto& t = *RectTransform::Of(o);
        t.SetInsetAndSizeFromParentEdge(RectEdge::Left, r.x, r.width);
        t.SetInsetAndSizeFromParentEdge(RectEdge::Top, r.y, r.height);
        return o;
    }
    static Image& Solid(const char* name, SceneObject& parent, Render::RectF r, Color c) {
        Image& image = Box(name, parent, r).AddComponent<Image>();
        image.SetColor(c);
        return image;
    }
    // 4 x 4 pixels: red, green / blue, white quadrants.
    static std::shared_ptr<Texture> Quadrants() {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // The first two rows of the pixel data are the upper half of the picture, the
                // first two columns the left half. Channels are exactly 0 or 1, so scaling by 255
                // loses nothing.
                const Color& c = y < 2 ? (x < 2 ? Red : Green) : (x < 2 ? Blue : White);
                rgba.insert(rgba.end(),
                            {static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                             static_cast<std::uint8_t>(c.b * 255), 255});
            }
        return Texture::Create("quadrants", 4, 4, std::move(rgba));
    }
    // Counts the pixels of r that pass the test. The right and bottom edges are excluded, and
    // parts of r outside the image are skipped, so r may be larger than the picture.
    static int CountIn(const Pixels& p, Render::RectF r,
                       const std::function<bool(const std::uint8_t*)>& test) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x)
                if (x >= 0 && y >= 0 && x < p.width && y < p.height && test(p.At(x, y))) ++n;
        return n;
    }
};

TEST_F(UiRenderTest, CardWithTextAndImageOverAndUnderOtherCanvases) {
    // Created first but sorted above: drawn over the card's top-left corner.
    SceneObject& front = CanvasObject("Front", 5);
    Solid("Corner", front, {0, 0, 60, 60}, Charcoal);

    SceneObject& back = CanvasObject("Back", 0);
    Image& card = Solid("Card", back, {40, 40, 320, 200}, Burgundy);
    auto& shape = card.GetSceneObject().AddComponent<ImageShape>();
    shape.SetCornerRadius(16);
    shape.SetShadow({0, 0, 0, 0.3f}, 12, {0, 4});
    Text& text = Box("Message", card.GetSceneObject(), {20, 20, 200, 60}).AddComponent<Text>();
    text.SetText("Bouteille ajoutée à vos favoris");
    text.SetFontSize(20);
    text.SetColor(Gold);
    Image& picture = Box("Picture", card.GetSceneObject(), {240, 20, 60, 60}).AddComponent<Image>();
    picture.SetSprite(Sprite::FromTexture(Quadrants()));

    // Two canvases that would cover the whole view in magenta, sorted above the others, hidden in
    // the two possible ways: one by disabling its Canvas component, the other by deactivating its
    // object.
    SceneObject& disabled = CanvasObject("Disabled", 10);
    Solid("Cover", disabled, {0, 0, Width, Height}, Magenta);
    disabled.GetComponent<Canvas>()->SetEnabled(false);
    SceneObject& inactive = CanvasObject("Inactive", 11);
    Solid("Cover", inactive, {0, 0, Width, Height}, Magenta);
    inactive.SetActive(false);

    Pixels p = Draw();
    ASSERT_EQ(p.width, Width);
    // The card's colour where the card is, the background around it.
    EXPECT_TRUE(p.Is(200, 225, Burgundy));
    // The card spans 40 to 360 across and 40 to 240 down, so this point is well inside, right of
    // the picture, which ends at x 340.
    EXPECT_TRUE(p.Is(350, 150, Burgundy));
    EXPECT_TRUE(p.Is(20, 280, Cream));
    // One pixel in from the card's bottom-left corner, within its bounds but outside the arc of
    // radius 16. The next line tests the top-right corner likewise.
    EXPECT_FALSE(p.Is(41, 239, Burgundy)) << "rounded corner";
    EXPECT_FALSE(p.Is(358, 41, Burgundy));
    // Three rows below the card's bottom edge at 240, where the shadow, moved down by 4 and
    // blurred by 12, must darken the cream.
    EXPECT_LT(p.At(200, 243)[0], 240) << "shadow under the card";
    // The higher sorting order is drawn over the lower one.
    EXPECT_TRUE(p.Is(50, 50, Charcoal));
    EXPECT_TRUE(p.Is(30, 30, Charcoal));
    // The image's colours where it stands.
    EXPECT_TRUE(p.Is(280 + 8, 60 + 8, Red));
    // The 4 x 4 texture is stretched to 60 x 60, so each quadrant is 30 wide. Offsets 8 and 52
    // stay far from the seam at 30, where filtering could mix neighbours.
    EXPECT_TRUE(p.Is(280 + 52, 60 + 8, Green));
    EXPECT_TRUE(p.Is(280 + 8, 60 + 52, Blue));
    EXPECT_TRUE(p.Is(280 + 52, 60 + 52, White));
    // Text pixels (gold on burgundy: a strong green channel) inside the text's rectangle, none elsewhere
    // on the card.
    auto ink = [](const std::uint8_t* px) { return px[1] > 80 && px[2] < 100; };
    const Render::RectF textRect{60, 60, 200, 60};
    EXPECT_GT(CountIn(p, textRect, ink), 300);
    // The scan starts at x 60, right of the corner square drawn over the card. The picture's
    // rectangle is left out because its green quadrant would pass the ink test as well.
    int outside = 0;
    for (int y = 40; y < 240; ++y)
        for (int x = 60; x < 360; ++x)
            if (!textRect.Contains(x, y) && !Render::RectF{280, 60, 60, 60}.Contains(x, y) && ink(p.At(x, y)))
                ++outside;
    EXPECT_EQ(outside, 0);
    // Hidden canvases draw nothing.
    EXPECT_EQ(CountIn(p, {0, 0, Width, Height},
                      [](const std::uint8_t* px) { return px[0] > 200 && px[1] < 60 && px[2] > 200; }),
              0);
}

TEST_F(UiRenderTest, CanvasGroupAlphaAndMasks) {
    SceneObject& canvas = CanvasObject("Canvas", 0);
    Image& faded = Solid("Faded", canvas, {0, 0, 100, 100}, Color{0, 0, 0, 1});
    faded.GetSceneObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& window = Solid("Window", canvas, {200, 100, 100, 100}, Burgundy);
    window.GetSceneObject().AddComponent<Mask>();
    // Inside a window at 200, 100 this child would run from 150 to 550 across and from 50 to 450
    // down. The points at 190, 150 and 250, 90 therefore lie within the child but outside the
    // mask, and stay cream only if it clips.
    Solid("Inside", window.GetSceneObject(), {-50, -50, 400, 400}, Gold);
    Image& invisible = Solid("Invisible", canvas, {0, 200, 100, 100}, Gold);
    // The gold image still defines the mask's shape but is not painted itself.
    invisible.GetSceneObject().AddComponent<Mask>().SetShowMaskGraphic(false);

    Pixels p = Draw();
    EXPECT_TRUE(p.Is(50, 50, Color{Cream.r / 2, Cream.g / 2, Cream.b / 2, 1}, 4)) << "half black over cream";
    EXPECT_TRUE(p.Is(250, 150, Gold)) << "child drawn inside the mask";
    EXPECT_TRUE(p.Is(190, 150, Cream)) << "and clipped outside it";
    EXPECT_TRUE(p.Is(250, 90, Cream));
    EXPECT_TRUE(p.Is(50, 250, Cream)) << "mask graphic hidden";
}

TEST_F(UiRenderTest, FilledImagesShowTheirPart) {
    SceneObject& canvas = CanvasObject("Canvas", 0);
    Image& bar = Solid("Bar", canvas, {0, 0, 200, 40}, Burgundy);
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillOrigin(Image::FillOrigin::Left);
    // A quarter of 200 pixels from the left ends at x 50; the samples at 40 and 60 lie on either
    // side of that edge.
    bar.SetFillAmount(0.25f);
    Image& dial = Solid("Dial", canvas, {200, 100, 100, 100}, Gold);
    dial.SetType(Image::Type::Filled);
    dial.SetFillMethod(Image::FillMethod::Radial360);
    dial.SetFillOrigin(Image::FillOrigin::Top);
    // Half a turn from the top leaves the right half, split at the dial's centre, x 250.
    dial.SetFillAmount(0.5f);

    Pixels p = Draw();
    EXPECT_TRUE(p.Is(40, 20, Burgundy));
    EXPECT_TRUE(p.Is(60, 20, Cream));
    EXPECT_TRUE(p.Is(280, 150, Gold)) << "right half swept clockwise from the top";
    EXPECT_TRUE(p.Is(220, 150, Cream));
}

TEST_F(UiRenderTest, UnchangedLabelsAreNotLaidOutAgain) {
    SceneObject& canvas = CanvasObject("Canvas", 0);
    Text& text = Box("Label", canvas, {0, 0, 200, 40}).AddComponent<Text>();
    text.SetText("Favoris");
    Draw();
    // The second draw must find the first one's layout in the cache, so two frames make one build.
    Draw();
    EXPECT_EQ(_renderer->Layouts().BuildCount(), 1u);
    text.SetColor(Gold);
    Draw();
    EXPECT_EQ(_renderer->Layouts().BuildCount(), 1u) << "a colour change needs no layout";
    text.SetText("Panier");
    Draw();
    EXPECT_EQ(_renderer->Layouts().BuildCount(), 2u);
}

TEST_F(UiRenderTest, RowsOutsideTheirMaskAreNeitherLaidOutNorDrawn) {
    SceneObject& canvas = CanvasObject("Canvas", 0);
    SceneObject& viewport = Box("Viewport", canvas, {0, 0, 200, 100});
    viewport.AddComponent<Mask>().SetShowMaskGraphic(false);
    // The viewport shows 0 to 100. Each row is 50 high, and laidOut says whether its label must
    // reach the layout cache; it hangs on the vertical overflow and not on the horizontal one.
    struct Row {
        float top;
        Text::Overflow horizontal, vertical;
        bool laidOut;
    };
    const Row rows[] = {
        {0, Text::Overflow::Overflow, Text::Overflow::Truncate, true},
        {60, Text::Overflow::Truncate, Text::Overflow::Overflow, true}, // straddles the mask's edge
        {200, Text::Overflow::Truncate, Text::Overflow::Truncate, false},
        {200, Text::Overflow::Overflow, Text::Overflow::Truncate, false},
        {-300, Text::Overflow::Overflow, Text::Overflow::Ellipsis, false},
        // Lines that are not cut may run down into sight: laid out, the painter drops what does not show.
        {-300, Text::Overflow::Overflow, Text::Overflow::Overflow, true},
    };
    std::size_t expected = 0;
    for (const Row& r : rows) {
        SceneObject& row = Box("Row", viewport, {0, r.top, 200, 50});
        Text& label = Box("Label", row, {0, 0, 200, 50}).AddComponent<Text>();
        label.SetText("Château de la Colline");
        label.SetHorizontalOverflow(r.horizontal);
        label.SetVerticalOverflow(r.vertical);
        // Added after the label, the picture is drawn over it, so glyphs cannot disturb the gold
        // samples at 20, 20 and 20, 80.
        Solid("Picture", row, {0, 0, 40, 40}, Gold);
        // A bool adds 0 or 1; the table gives 3 builds, for the first, second and last rows.
        expected += r.laidOut;
    }
    Pixels p = Draw();
    EXPECT_EQ(_renderer->Layouts().BuildCount(), expected);
    EXPECT_TRUE(p.Is(20, 20, Gold));
    EXPECT_TRUE(p.Is(20, 80, Gold));
    // Two pictures of 40 x 40 and what the two visible labels' glyphs cover; nothing of the rows below.
    EXPECT_GT(_renderer->GetPainter().PixelsFilled(), 2 * 40 * 40);
    // The upper bound grants each visible label its whole 200 x 50 box. The straddling row's
    // picture runs from 60 to 100 and so still counts in full.
    EXPECT_LT(_renderer->GetPainter().PixelsFilled(), 2 * 40 * 40 + 2 * 200 * 50);
}

// A row that keeps its children inside it (a list's cell, or a mask of its own) is not walked while out of
// sight, even where its labels' lines could run into view; a plain row is.
TEST_F(UiRenderTest, CellsAndMasksOutOfSightAreNotWalked) {
    SceneObject& canvas = CanvasObject("Canvas", 0);
    SceneObject& viewport = Box("Viewport", canvas, {0, 0, 200, 100});
    viewport.AddComponent<Mask>().SetShowMaskGraphic(false);
    // The three kinds get the same overflowing label, so what differs between the rows above the
    // view is only whether something holds the children in.
    enum class Kind { Plain, Cell, Masked };
    struct Row {
        const char* name;
        Kind kind;
        float top;
        bool laidOut;
    };
    const Row rows[] = {
        {"plain row above", Kind::Plain, -300, true},    {"cell above", Kind::Cell, -300, false},
        {"masked row above", Kind::Masked, -300, false}, {"cell below", Kind::Cell, 200, false},
        {"cell across the edge", Kind::Cell, 60, true},  {"masked row in sight", Kind::Masked, 0, true},
    };
    for (const Row& r : rows) {
        SceneObject& row = Box(r.name, viewport, {0, r.top, 200, 50});
        if (r.kind == Kind::Cell) row.AddComponent<ListCell>();
        if (r.kind == Kind::Masked) row.AddComponent<Mask>().SetShowMaskGraphic(false);
        Text& label = Box("Label", row, {0, 0, 200, 50}).AddComponent<Text>();
        label.SetText(r.name);
        label.SetHorizontalOverflow(Text::Overflow::Overflow);
        label.SetVerticalOverflow(Text::Overflow::Overflow);
        Solid("Picture", row, {0, 0, 40, 40}, Gold);
    }
    Pixels p = Draw();
    // Three rows count: the plain one above, the cell across the edge and the masked one in sight.
    std::size_t expected = 0;
    for (const Row& r : rows) expected += r.laidOut;
    EXPECT_EQ(_renderer->Layouts().BuildCount(), expected);
    EXPECT_TRUE(p.Is(20, 20, Gold)) << "the masked row in sight";
    EXPECT_TRUE(p.Is(20, 80, Gold)) << "the cell across the edge";
}

// A long run of cells in scrolled content: those in sight are walked and drawn, those whose shadow reaches
// into sight too, and no other.
TEST_F(UiRenderTest, ALongRunOfCellsWalksOnlyTheCellsInSight) {
    struct Case {
        const char* name;
        float scroll, shadowBlur;
        std::size_t laidOut;
    };
    // The view is 100 high over 12 cells of 50. At scroll 0 it holds cells 0 and 1, and cell 2,
    // which starts exactly at its lower edge, does not count. At 275 it shows 275 to 375: the end
    // of cell 5, cell 6 and the start of cell 7. Cells 4 and 8 end and start 25 pixels away,
    // within reach of a blur of 30.
    const Case cases[] = {
        {"at the top", 0, 0, 2},
        {"scrolled to cells 5 to 7", 275, 0, 3},
        // A cell whose shadow only is in sight draws the shadow and leaves its children unwalked.
        {"with shadows", 275, 30, 3},
        {"past the end", 610, 0, 0},
        {"past the end, the last cell's shadow in sight", 610, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& canvas = CanvasObject("Canvas", 0);
        SceneObject& viewport = Box("Viewport", canvas, {0, 0, 200, 100});
        viewport.AddComponent<Mask>().SetShowMaskGraphic(false);
        // Scrolling is imitated by moving the content up: with an inset of -275, content row 275
        // lies at the top of the view.
        SceneObject& content = Box("Content", viewport, {0, -c.scroll, 200, 600});
        for (int i = 0; i < 12; ++i) {
            Image& cell = Solid("Cell", content, {0, 50.0f * i, 100, 50}, i % 2 ? Gold : Burgundy);
            cell.GetSceneObject().AddComponent<ListCell>();
            if (c.shadowBlur > 0)
                cell.GetSceneObject().AddComponent<ImageShape>().SetShadow(Charcoal, c.shadowBlur, {0, 0});
            Text& label = Box("Label", cell.GetSceneObject(), {0, 0, 100, 50}).AddComponent<Text>();
            label.SetText("Cuvée " + std::to_string(i));
        }
        // The build count runs on across the cases, so each one compares the difference made by
        // its own draw.
        const std::size_t before = _renderer->Layouts().BuildCount();
        Pixels p = Draw();
        EXPECT_EQ(_renderer->Layouts().BuildCount() - before, c.laidOut);
        // True while the view ends within the 600 pixels of content: 0 + 100 and 275 + 100 pass,
        // 610 + 100 does not.
        if (c.scroll + 100 <= 600) {
            // The cells under the view's top and bottom rows, by their colours.
            for (const int y : {2, 98}) {
                // Integer division gives the cell under the row: at scroll 275, rows 2 and 98 give
                // 277 / 50 = 5 and 373 / 50 = 7, both odd and so gold.
                const int cell = (static_cast<int>(c.scroll) + y) / 50;
                EXPECT_TRUE(p.Is(5, y, cell % 2 ? Gold : Burgundy)) << "row " << y;
            }
        } else {
            // At scroll 610 this row is 12 pixels past the end of the last cell, within a blur of
            // 30; row 80 is 90 pixels past it and must stay cream.
            EXPECT_EQ(!p.Is(50, 2, Cream), c.shadowBlur > 0) << "the shadow below the last cell";
            EXPECT_TRUE(p.Is(50, 80, Cream));
        }
        // The scene outlives the loop pass, so without this the next case would draw this canvas
        // too and count its cells.
        canvas.SetActive(false);
    }
}

// A page of the clear colour over what the case draws before it: drawn only over that, as its pixels tell.
constexpr Color Clear = RendererFixture::Cream;
constexpr float Wide = RendererFixture::Width;
struct ClearFillCase {
    const char* name;
    std::function<void(SceneObject& canvas)> before;
    Color page;
    double pixels; // filled in all
    int x, y;      // a pixel of the page's colour
};

// UiRenderTest already derives from the gtest Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class ClearFillTest : public UiRenderTest, public ::testing::WithParamInterface<ClearFillCase> {};

TEST_P(ClearFillTest, AFillOfTheClearColourIsDrawnOnlyOverWhatWasDrawnBefore) {
    const ClearFillCase& c = GetParam();
    SceneObject& canvas = CanvasObject("Canvas", 0);
    c.before(canvas);
    Solid("Page", canvas, {0, 0, Width, 250}, c.page);
    Pixels p = Draw();
    // An exact count, since the case table is made of whole-pixel rectangles. A page drawn in full
    // would add Width * 250.
    EXPECT_DOUBLE_EQ(_renderer->GetPainter().PixelsFilled(), c.pixels);
    EXPECT_TRUE(p.Is(c.x, c.y, Cream));
    // The page ends at row 250, so a band from 240 to 300 still shows here. Row 280 is also just
    // below the small tabs, which take rows 270 to 279.
    EXPECT_TRUE(p.Is(Width / 2, 280, c.pixels > 0 ? Burgundy : Cream)) << "below the page";
}

// The expected counts are the band's own 60 rows, plus 100 pixels for each of the 20 tabs where
// there are tabs, plus the 10 rows where page and band overlap. gtest allows only letters, digits
// and underscores in the generated names, and they must be unique, so a new case needs such a
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClearFillTest,
    ::testing::Values(
        ClearFillCase{"Alone", [](SceneObject&) {}, Clear, 0, 100, 100},
        // A tween that ends on the colour may leave it a rounding error away.
        ClearFillCase{"AlmostTheClearColour", [](SceneObject&) {},
                      Color{Clear.r + 1e-4f, Clear.g, Clear.b - 1e-4f, 0.9999f}, 0, 100, 100},
        // The band reaches 10 rows into the page, which covers them.
        ClearFillCase{"OverABand",
                      [](SceneObject& canvas) {
                          UiRenderTest::Solid("Band", canvas, {0, 240, Wide, 60}, Burgundy);
                      },
                      Clear, Wide * 60 + Wide * 10, 100, 245},
        // More parts than the renderer keeps apart, all inside the first: still only the band's rows.
        ClearFillCase{"OverABandOfManyParts",
                      [](SceneObject& canvas) {
                          UiRenderTest::Solid("Band", canvas, {0, 240, Wide, 60}, Burgundy);
                          // The tabs lie inside the band but below the page, so they raise the
                          // number of drawn parts without adding to what the page has to cover.
                          for (int i = 0; i < 20; ++i)
                              UiRenderTest::Solid("Tab", canvas, {i * 20.0f, 270, 10, 10}, Gold);
                      },
                      Clear, Wide * 60 + 20 * 100 + Wide * 10, 100, 245}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(UiRenderTest, AFillOfTheClearColourOverALabelIsDrawnOverItsGlyphsOnly) {
    SceneObject& canvas = CanvasObject("Canvas", 0);
    Text& label = Box("Label", canvas, {0, 100, Width, 40}).AddComponent<Text>();
    label.SetText("Cuvée");
    label.SetColor(Charcoal);
    label.SetHorizontalOverflow(Text::Overflow::Overflow); // may draw anywhere along its line
    Draw();
    // Taken before the page exists, this is the cost of the label alone.
    const double glyphs = _renderer->GetPainter().PixelsFilled();
    ASSERT_GT(glyphs, 0);
    Solid("Page", canvas, {0, 0, Width, Height}, Cream);
    Pixels p = Draw();
    EXPECT_EQ(CountIn(p, {0, 100, Width, 40}, [](const std::uint8_t* px) { return px[0] < 200; }), 0)
        << "the page hides the label";
    // The page has the size of the whole view, yet must add less than the label's 40-row strip,
    // which proves it was limited to where the glyphs were and not to the box.
    EXPECT_LT(_renderer->GetPainter().PixelsFilled(), glyphs + Width * 40);
}

TEST_F(UiRenderTest, ABackdropCoversTheLinesAndItsPaddingOnlyWhileThereIsText) {
    SceneObject& canvas = CanvasObject("Canvas", 0);
    Text& label = Box("Label", canvas, {0, 100, Width, 60}).AddComponent<Text>();
    label.SetText("Code");
    label.SetFontSize(20);
    label.SetColor(White);
    label.SetAlignment(Text::Alignment::MiddleCenter);
    label.SetBackdrop({Charcoal, 8, 6});
    // An exact match: white glyphs and their blended edges inside the backdrop are not counted.
    auto backdrop = [](const std::uint8_t* px) { return px[0] == 0x2B && px[1] == 0x2B && px[2] == 0x2B; };
    // Four rows around the middle of the label's box, which runs from 100 to 160. Dividing the
    // count by 4 gives the average number of backdrop columns in a row.
    const Render::RectF row{0, 128, Width, 4};
    Pixels p = Draw();
    const int covered = CountIn(p, row, backdrop) / 4;
    // "Code" and 8 pixels each side: wider than the padding alone, far narrower than the box.
    EXPECT_GT(covered, 16 + 20);
    EXPECT_LT(covered, 16 + 100);
    EXPECT_TRUE(p.Is(2, 130, Cream));
    EXPECT_TRUE(p.Is(Width / 2, 104, Cream)) << "above the line and its padding";
    EXPECT_EQ(CountIn(p, {0, 0, Width, 100}, backdrop), 0);

    label.SetText("");
    EXPECT_EQ(CountIn(Draw(), {0, 0, Width, Height}, backdrop), 0) << "no text, no backdrop";
    label.SetText("Code");
    // The text is back, so this time only the empty backdrop setting can keep the charcoal away.
    label.SetBackdrop({});
    EXPECT_EQ(CountIn(Draw(), {0, 0, Width, Height}, backdrop), 0) << "a clear backdrop";
}

TEST_F(UiRenderTest, BadTexturesAndFontsFallBack) {
    auto capture = std::make_shared<CaptureLogSink>();
    Log::AddSink(capture);
    SceneObject& canvas = CanvasObject("Canvas", 0);
    // One pixel more than the largest texture GL takes, but only one wide, so the buffer stays
    // small at 4 bytes a row. Texture::Create accepts it, and the refusal shows at drawing time as
    // a placeholder and an error.
    const int huge = Render::GlTexture::MaxSize() + 1;
    auto tall =
        Texture::Create("tall", 1, huge, std::vector<std::uint8_t>(static_cast<std::size_t>(huge) * 4, 255));
    ASSERT_NE(tall, nullptr);
    RawImage& raw = Box("Huge", canvas, {0, 0, 100, 100}).AddComponent<RawImage>();
    raw.SetTexture(tall);
    Text& text = Box("Label", canvas, {0, 150, 300, 60}).AddComponent<Text>();
    text.SetText("Favoris");
    text.SetFont("NoSuchFamily");
    text.SetColor(Charcoal);
    EXPECT_EQ(Texture::Create("empty", 0, 0, {}), nullptr)
        << "zero-sized textures are refused where they are made";

    Pixels p = Draw();
    Log::RemoveSink(capture);
    EXPECT_TRUE(capture->Contains("drawn as a placeholder", LogLevel::Error));
    EXPECT_TRUE(capture->Contains("NoSuchFamily", LogLevel::Error));
    // The placeholder is a checker of two greys, and the sample may fall on either.
    EXPECT_TRUE(p.Is(2, 2, Render::HexColor(0xE6E6E6)) || p.Is(2, 2, Render::HexColor(0xC8C8C8)))
        << "placeholder checker";
    // Charcoal's red channel is 43, so counting values under 120 finds the glyphs although the
    // requested family does not exist.
    EXPECT_GT(CountIn(p, {0, 150, 300, 60}, [](const std::uint8_t* px) { return px[0] < 120; }), 50)
        << "text drawn in the default family";
}

} // namespace
