/*
 * Computes the pictures of a turning bottle pixel by pixel, without keeping anything from one
 * picture to the next. The constructor prepares the three texts once; Draw then fills each row
 * with background and glass, using Profile for the silhouette, and blends the texts over the
 * result, each text value from 0 to 255 serving as the weight of the ink. The bottle and the text
 * sizes follow the picture's height, while the bottle's centre and the left edge of the side texts
 * follow its width.
 */
#include "tools/samplevideo/BottleFrames.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tools::SampleVideo {

namespace {

constexpr BottleFrames::Rgb Burgundy{109, 26, 54}, BurgundyDark{78, 16, 39}, Cream{250, 246, 240},
    Gold{201, 162, 39}, Charcoal{43, 43, 43};

// `t` must lie in 0 to 1, or the result can leave the range of a byte; the colour overload clamps
// it first. Halfway from 109 to 78 is 93.5, rounded to 94.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

BottleFrames::Rgb Mix(BottleFrames::Rgb a, BottleFrames::Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)};
}

} // namespace

BottleFrames::BottleFrames(int width, int height, Rgb glass, const std::string& estate,
                           const std::string& subtitle)
    : _width(width), _height(height), _glass(glass),
      _estate(TextStamp::Make(estate, static_cast<float>(height) * 0.09f)),
      _subtitle(TextStamp::Make(subtitle, static_cast<float>(height) * 0.06f)),
      _label(TextStamp::Make(estate, static_cast<float>(height) * 0.035f)) {}

// The match is exact, accent included; other text, the empty string too, gets the dark red glass.
BottleFrames::Rgb BottleFrames::GlassOf(const std::string& colour) {
    if (colour == "Blanc") return {196, 186, 112};
    if (colour == "Rosé") return {232, 150, 160};
    return {70, 14, 30};
}

// Returns -1 above and below the bottle, which Draw takes as a row without glass. The shoulder
// follows a quarter sine, so it meets the neck and the body without a step: at a height of 1000
// the neck is 35, the body 110, and row 390, halfway down the shoulder, gives 35 + 75 * 0.707 =
// 88.
float BottleFrames::Profile(float y) const {
    const float h = static_cast<float>(_height);
    const float top = h * 0.08f, neckEnd = h * 0.33f, shoulderEnd = h * 0.45f, bottom = h * 0.92f;
    const float neck = h * 0.035f, body = h * 0.11f;
    if (y < top || y > bottom) return -1;
    if (y < neckEnd) return neck;
    if (y < shoulderEnd) {
        const float t = (y - neckEnd) / (shoulderEnd - neckEnd);
        return neck + (body - neck) * std::sin(t * std::numbers::pi_v<float> / 2);
    }
    return body;
}

void BottleFrames::Stamp(std::vector<std::uint8_t>& rgb, const TextStamp& text, int left, int top,
                         Rgb ink) const {
    for (int y = 0; y < text.Height(); ++y)
        for (int x = 0; x < text.Width(); ++x) {
            const int px = left + x, py = top + y;
            // Clipping is done for each pixel, so a long name is cut at the picture's edge instead
            // of running into the next row.
            if (px < 0 || py < 0 || px >= _width || py >= _height || text.At(x, y) == 0) continue;
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(py) * _width + px) * 3];
            const Rgb mixed = Mix(Rgb{p[0], p[1], p[2]}, ink, text.At(x, y) / 255.0f);
            p[0] = mixed.r, p[1] = mixed.g, p[2] = mixed.b;
        }
}

void BottleFrames::Draw(double turns, std::vector<std::uint8_t>& rgb) const {
    // A buffer passed in again keeps its memory, and its old content does not matter because the
    // loop below writes every pixel.
    rgb.resize(static_cast<std::size_t>(_width) * _height * 3);
    const float angle = static_cast<float>(turns * 2 * std::numbers::pi);
    // `facing` is 1 with the label to the front, 0 at a quarter turn and -1 with the label behind;
    // its size is how wide the label appears.
    const float facing = std::cos(angle), squeeze = std::abs(facing);
    const float centre = static_cast<float>(_width) * 0.28f;
    const float h = static_cast<float>(_height);
    const float labelTop = h * 0.55f, labelBottom = h * 0.78f;
    for (int y = 0; y < _height; ++y) {
        const float fy = static_cast<float>(y) + 0.5f;
        const Rgb background = Mix(Burgundy, BurgundyDark, fy / h);
        // The bottle is a turning cylinder: seen from the side it keeps its width; a label on one face
        // narrows with the turn and shows only while it faces the viewer.
        const float half = Profile(fy);
        const bool capsule = fy < h * 0.16f;
        const bool onLabel = fy > labelTop && fy < labelBottom && facing > 0;
        std::uint8_t* row = &rgb[static_cast<std::size_t>(y) * _width * 3];
        for (int x = 0; x < _width; ++x) {
            const float fx = static_cast<float>(x) + 0.5f - centre;
            Rgb colour = background;
            if (half > 0) {
                // Distance inside the silhouette in pixels, negative outside. Pixels up to one
                // outside are still computed so that the edge can be smoothed: an edge of -0.25
                // ends as a quarter glass and three quarters background.
                const float edge = half - std::abs(fx);
                if (edge > -1) {
                    const float u = fx / half; // -1 .. 1 across the glass
                    // Light from the left, a highlight that moves with the turn.
                    const float shade = 0.75f + 0.35f * std::sqrt(std::max(0.0f, 1 - u * u)) - 0.15f * u;
                    Rgb glass = capsule ? Gold : _glass;
                    // The shade is 0.9 at the left edge, 1.1 in the middle and 0.6 at the right,
                    // so bright glass needs the clamp: a red of 232 would become 255.2.
                    glass = {static_cast<std::uint8_t>(std::clamp(glass.r * shade, 0.0f, 255.0f)),
                             static_cast<std::uint8_t>(std::clamp(glass.g * shade, 0.0f, 255.0f)),
                             static_cast<std::uint8_t>(std::clamp(glass.b * shade, 0.0f, 255.0f))};
                    // The stripe swings between u = -0.5 and 0.5 as the bottle turns, and the gold
                    // capsule is left out of it.
                    const float glint = std::sin(angle) * 0.5f - u;
                    if (!capsule && std::abs(glint) < 0.08f) glass = Mix(glass, Cream, 0.55f);
                    // A tenth of the shaded glass stays in the label, so the light still plays on
                    // it. At a sixth of a turn the squeeze is 0.5 and the label covers 0.425 of
                    // the half width to each side.
                    if (onLabel && std::abs(fx) < half * 0.85f * squeeze) glass = Mix(Cream, glass, 0.1f);
                    colour = Mix(background, glass, std::clamp(edge + 0.5f, 0.0f, 1.0f));
                }
            }
            row[x * 3] = colour.r, row[x * 3 + 1] = colour.g, row[x * 3 + 2] = colour.b;
        }
    }
    // The label's text, squeezed with the turn.
    if (facing > 0.2f && _label.Width() > 0) {
        const float body = Profile(h * 0.6f) * 1.6f;
        // The text may take 80% of the bottle's width, a little less than the label under it, and
        // is shrunk across but never enlarged. With 176 pixels of room, a text 200 wide gets 0.88,
        // and 0.44 at a sixth of a turn: 88 columns. The scale stays above zero here, which the
        // division below needs.
        const float scale = std::min(1.0f, body / static_cast<float>(_label.Width())) * squeeze;
        const int top = static_cast<int>((labelTop + labelBottom) / 2) - _label.Height() / 2;
        for (int y = 0; y < _label.Height(); ++y)
            for (int x = 0; x < static_cast<int>(static_cast<float>(_label.Width()) * scale); ++x) {
                const int sx = static_cast<int>(static_cast<float>(x) / scale);
                const int px = static_cast<int>(centre - static_cast<float>(_label.Width()) * scale / 2) + x;
                // The bound keeps a rounding error in the division from reading past the last
                // column.
                const std::uint8_t c = _label.At(std::min(sx, _label.Width() - 1), y);
                if (c == 0 || px < 0 || px >= _width) continue;
                std::uint8_t* p = &rgb[(static_cast<std::size_t>(top + y) * _width + px) * 3];
                const Rgb mixed = Mix(Rgb{p[0], p[1], p[2]}, Charcoal, c / 255.0f);
                p[0] = mixed.r, p[1] = mixed.g, p[2] = mixed.b;
            }
    }
    const int textLeft = static_cast<int>(static_cast<float>(_width) * 0.5f);
    Stamp(rgb, _estate, textLeft, static_cast<int>(h * 0.36f), Cream);
    Stamp(rgb, _subtitle, textLeft, static_cast<int>(h * 0.52f), Gold);
}

} // namespace Tools::SampleVideo
