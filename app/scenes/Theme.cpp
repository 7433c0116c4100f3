/*
 * Holds the parts of the theme that need code at run time: the contrast arithmetic, the table of
 * ink and ground colours to apply it to, and the loading of fonts. The table only lists pairs and
 * sets the looser limit by its last flag; nothing here compares a ratio with a limit.
 */
#include "app/scenes/Theme.h"

#include "engine/core/Runtime.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/FontTextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace AppScenes {

namespace {

// Relative luminance of an sRGB colour.
float Luminance(Engine::Color c) {
    // Undoes the sRGB curve, which is a straight line near black and a power above it, since the
    // weights below hold for linear light. They sum to 1, so white gives 1 and black 0. Alpha is
    // not read, which is why the colours must be opaque.
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

} // namespace

float Theme::ContrastRatio(Engine::Color a, Engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant. The 0.05
    // keeps black from dividing by zero and sets the top of the range: 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A new use of a colour on another needs its own row here; the same two colours may appear more
// than once, under different uses.
const std::vector<Theme::ColourPair>& Theme::ContrastPairs() {
    static const std::vector<ColourPair> pairs = {
        {"body text on a page", Charcoal, Cream, false},
        {"body text on a card", Charcoal, White, false},
        {"secondary text on a page", Muted, Cream, false},
        {"secondary text on a card", Muted, White, false},
        {"inactive tab and heart outline", Muted, White, false},
        {"price and active heart on a card", Burgundy, White, false},
        {"rating on a card", GoldInk, White, false},
        {"rating on a page", GoldInk, Cream, false},
        {"offer on its pill", Charcoal, Gold, false},
        {"header title and icons", Cream, Burgundy, false},
        {"gate text", Cream, Burgundy, false},
        {"gate error message", Gold, Burgundy, false},
        {"gate button label", Charcoal, Gold, false},
        {"primary button label", White, Burgundy, false},
        {"secondary button label", Burgundy, Cream, false},
        {"secondary button outline on a page", Burgundy, Cream, true},
        {"success toast", White, InStock, false},
        {"error toast", White, OutOfStock, false},
        {"warning toast", White, LowStock, false},
        {"information toast", White, Charcoal, false},
        {"stock: in stock", InStock, White, false},
        {"stock: low", LowStock, White, false},
        {"stock: out", OutOfStock, White, false},
        {"stock: unknown", StockUnknown, White, false},
    };
    return pairs;
}

void Theme::RegisterFonts(Engine::Render::FontLibrary& fonts, const std::string& folder) {
    // The families below name bare files, so the folder they come from is added first.
    fonts.AddFolder(folder);
    fonts.Register(TextFamily, {"OpenSans-Regular.ttf", "OpenSans-Bold.ttf", "OpenSans-Italic.ttf",
                                "OpenSans-BoldItalic.ttf"});
    // The semibold family has the regular family's bold files as its bold, so bold text looks the
    // same in both.
    fonts.Register(SemiboldFamily, {"OpenSans-Semibold.ttf", "OpenSans-Bold.ttf",
                                    "OpenSans-SemiboldItalic.ttf", "OpenSans-BoldItalic.ttf"});
    fonts.Register(IconFamily, {"MaterialIcons-Regular.ttf", "", "", ""});
    fonts.SetDefaultFamily(TextFamily);
    // The layout measures texts with these fonts from now on, not with its estimate.
    if (Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull())
        runtime->SetService<Engine::TextMeasurer>(std::make_shared<Engine::Render::FontTextMeasurer>(fonts));
}

} // namespace AppScenes
