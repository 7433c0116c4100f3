#pragma once
#include "engine/core/Vector2.h"
#include "engine/render/HexColor.h"
#include "engine/ui/Alignment.h"

#include <string>
#include <vector>

namespace Engine::Render {
class FontLibrary;
}

namespace AppScenes {

using Engine::Color;

// The app's look, in one place: palette, type scale, spacing, the frame's bars, card and button styles,
// fonts. Sizes are reference pixels of the 1080 x 1920 portrait layout; canvases scale them to the screen.
class Theme {
public:
    // Palette: wine-fair burgundy on cream, charcoal text, gold for medals and ratings. Text and icons
    // read at 4.5:1 against what they sit on (large text 3:1); `ContrastPairs` lists the pairs the
    // screens use.
    static constexpr Engine::Color Burgundy = Engine::Render::HexColor(0x6D1A36);
    static constexpr Engine::Color BurgundyDark = Engine::Render::HexColor(0x4E1027);
    static constexpr Engine::Color Cream = Engine::Render::HexColor(0xFAF6F0);
    static constexpr Engine::Color Charcoal = Engine::Render::HexColor(0x2B2B2B);
    // Gold is a fill (offer pills, medals) under charcoal text; on white or cream, ratings are written in
    // the darker GoldInk.
    static constexpr Engine::Color Gold = Engine::Render::HexColor(0xC9A227);
    static constexpr Engine::Color GoldInk = Engine::Render::HexColor(0x8A6D0B);
    static constexpr Engine::Color White = Engine::Render::HexColor(0xFFFFFF);
    static constexpr Engine::Color Muted = Engine::Render::HexColor(0x6B6561);
    static constexpr Engine::Color Divider = Engine::Render::HexColor(0xE6DED3);
    // Stock states.
    static constexpr Engine::Color InStock = Engine::Render::HexColor(0x2E7D32);
    static constexpr Engine::Color LowStock = Engine::Render::HexColor(0xA35200);
    static constexpr Engine::Color OutOfStock = Engine::Render::HexColor(0xC62828);
    static constexpr Engine::Color StockUnknown = Engine::Render::HexColor(0x6E6E6E);
    // The page behind a dialog or a popup.
    static constexpr Engine::Color Scrim = Engine::Color{0.10f, 0.04f, 0.06f, 0.55f};

    // Type scale.
    static constexpr float TitleSize = 56;
    static constexpr float HeadingSize = 46;
    static constexpr float BodySize = 38;
    static constexpr float CaptionSize = 30;
    static constexpr float SmallSize = 26;
    static constexpr float IconSize = 64;

    // Everything is placed on an 8-pixel grid.
    static constexpr float Grid = 8;
    static constexpr float Space(int steps) { return Grid * static_cast<float>(steps); }

    // The frame every screen sits in.
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;
    static constexpr float HeaderHeight = Grid * 21;
    static constexpr float BottomBarHeight = Grid * 21;

    struct BoxStyle {
        Engine::Color fill;
        float radius;
        float shadowBlur;
        Engine::Vector2 shadowOffset;
        Engine::Color shadow;
        // A border drawn inside the box, so that a light control still reads on white.
        Engine::Color outline = Engine::Color::Clear();
        float outlineWidth = 0;
    };
    static constexpr BoxStyle Card{
        White, Grid * 3, Grid * 3, {0, Grid * 1}, Engine::Color{0, 0, 0, 0.16f}, Engine::Color{0, 0, 0, 0},
        0};
    static constexpr BoxStyle PrimaryButton{
        Burgundy, Grid * 2, Grid * 1, {0, 2}, Engine::Color{0, 0, 0, 0.2f}, Engine::Color{0, 0, 0, 0}, 0};
    static constexpr BoxStyle SecondaryButton{
        Cream, Grid * 2, 0, {0, 0}, Engine::Color{0, 0, 0, 0}, Engine::Color{0, 0, 0, 0}, 0};
    // The main button of a burgundy page: gold under charcoal text.
    static constexpr BoxStyle GoldButton{
        Gold, Grid * 2, Grid * 1, {0, 2}, Engine::Color{0, 0, 0, 0.2f}, Engine::Color{0, 0, 0, 0}, 0};
    // A light button on a card: cream with a burgundy border.
    static constexpr BoxStyle OutlineButton{White,    Grid * 2, 0, {0, 0}, Engine::Color{0, 0, 0, 0},
                                            Burgundy, 3};

    // A label's look: family, size, colour, where the text sits in its box, and what a line too long for
    // the box does.
    enum class Lines { Wrap, One, Ellipsis };
    struct TextStyle {
        const char* family;
        float size;
        Engine::Color color;
        Engine::Alignment alignment = Engine::Alignment::MiddleCenter;
        Lines lines = Lines::Wrap;
    };

    // One sans-serif family in regular, semibold and bold; icons from an icon font, named by ligature.
    static constexpr const char* TextFamily = "OpenSans";
    static constexpr const char* SemiboldFamily = "OpenSansSemibold";
    static constexpr const char* IconFamily = "MaterialIcons";

    // The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
    static float ContrastRatio(Engine::Color a, Engine::Color b);
    struct ColourPair {
        const char* use;
        Engine::Color ink;
        Engine::Color ground;
        bool large; // large text (or a control's outline) needs 3:1 only
    };
    static const std::vector<ColourPair>& ContrastPairs();

    // Registers the families above with the files copied into `folder` by the build, and has the current
    // runtime's layout measure texts with them.
    static void RegisterFonts(Engine::Render::FontLibrary& fonts, const std::string& folder);
};

} // namespace AppScenes
