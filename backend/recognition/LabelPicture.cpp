/*
 * Paints an artificial label picture from a design's EAN, estate, appellation and vintage. The EAN
 * seeds one random generator, which picks the palette, the scattered marks, the mosaics and the
 * motif; the other fields are only printed. The layers go from back to front: marks, frames,
 * mosaics, motif, then text. That generator is passed by reference through each step, so the order
 * and number of its draws decide how a label looks, and one draw added early changes what follows
 * it.
 */
#include "backend/recognition/LabelPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "backend/server/TextFold.h"

namespace Backend {
namespace {

// The paper fills the background and the mosaics mix it into their tones; ink and accent draw all
// the rest.
struct Palette {
    cv::Scalar paper, ink, accent;
};

// Draw picks one by index from the seeded generator, so adding, removing or reordering entries
// gives existing EANs other colours.
const std::array<Palette, 10> Palettes = {{
    {{244, 236, 214}, {110, 20, 40}, {190, 150, 50}},
    {{25, 25, 28}, {212, 175, 80}, {235, 235, 230}},
    {{22, 40, 82}, {240, 230, 200}, {190, 50, 50}},
    {{250, 250, 248}, {20, 20, 20}, {40, 120, 70}},
    {{30, 70, 45}, {240, 235, 215}, {230, 140, 40}},
    {{214, 170, 90}, {70, 40, 20}, {40, 70, 140}},
    {{170, 205, 225}, {20, 40, 90}, {230, 100, 90}},
    {{110, 25, 45}, {245, 240, 235}, {212, 175, 80}},
    {{80, 90, 100}, {240, 230, 160}, {60, 170, 160}},
    {{240, 200, 200}, {90, 30, 70}, {120, 130, 40}},
}};

// Mixes in one byte at a time, wrapping modulo 2^64, which is well defined for unsigned numbers.
// The result seeds the generator, so another constant here would redraw the labels. An empty text
// gives the starting value, so designs without an EAN share their random choices.
std::uint64_t Hash(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    // Reading bytes as unsigned char keeps those above 127 from being sign-extended into the high
    // bits.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Changes only a to z, whatever the locale; other bytes pass through untouched.
std::string Upper(std::string text) {
    for (auto& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

// The Hershey fonts are ASCII: the text is folded (accents dropped) first.
std::string Ascii(const std::string& text) {
    std::string out;
    for (const auto& word : TextFold::Words(text)) out += (out.empty() ? "" : " ") + word;
    return out;
}

// Centres the text across the whole label, and vertically around centreY, shrinking it when it is
// too wide.
void CentredText(cv::Mat& label, const std::string& text, int font, int centreY, double maxWidth,
                 double maxScale, const cv::Scalar& colour) {
    int baseline = 0;
    // Taken from maxScale rather than the fitted scale, so a long name printed smaller keeps the
    // stroke of a short one: a maxScale of 1 gives 2 pixels.
    int thickness = std::max(1, int(std::lround(maxScale * 1.6)));
    auto size = cv::getTextSize(text, font, 1.0, thickness, &baseline);
    // Width grows about linearly with scale, so one measurement at scale 1 is enough: a text 480
    // wide with maxWidth 240 gets 0.5. maxScale keeps short texts from growing to fill the width.
    double scale = std::min(maxScale, maxWidth / std::max(1, size.width));
    size = cv::getTextSize(text, font, scale, thickness, &baseline);
    // putText takes the left end of the baseline, not the top corner, hence half the height is
    // added to centreY.
    cv::putText(label, text, {(label.cols - size.width) / 2, centreY + size.height / 2}, font, scale, colour,
                thickness, cv::LINE_AA);
}

// The estate in one or two lines, broken at the word nearest the middle.
std::vector<std::string> EstateLines(const std::string& estate) {
    auto words = TextFold::Words(estate);
    std::string all = Upper(Ascii(estate));
    // A single word or a short name stays on one line. An estate without words gives one empty
    // line, so the caller gets one or two lines.
    if (words.size() < 2 || all.size() < 14) return {all};
    std::size_t best = 1, half = all.size() / 2, length = 0;
    std::size_t bestGap = all.size();
    // The last word is not tried as a break, so both lines get at least one word and the pop_back
    // calls below have a trailing space to remove.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        length += words[i].size() + 1;
        // The sizes are unsigned, so the smaller is taken from the larger to avoid wrapping.
        std::size_t gap = length > half ? length - half : half - length;
        // On a tie the earlier break stays. For words of 5, 4, 2 and 3 letters, half is 8:
        // breaking after the first gives length 6 and gap 2, after the second 11 and gap 3, so the
        // first line holds one word.
        if (gap < bestGap) bestGap = gap, best = i + 1;
    }
    std::string first, second;
    for (std::size_t i = 0; i < words.size(); ++i) (i < best ? first : second) += words[i] + " ";
    first.pop_back();
    second.pop_back();
    return {Upper(first), Upper(second)};
}

// Overlapping triangles and quadrilaterals in the label's tones, clipped to the box.
void Mosaic(cv::Mat& label, cv::Rect box, const Palette& palette, cv::RNG& rng, int pieces) {
    // Taking a part of a cv::Mat that reaches outside it throws, so the box is cut to the label
    // first.
    box &= cv::Rect(0, 0, label.cols, label.rows);
    if (box.empty()) return;
    // A view on the label's own pixels: painting into it changes the label, and pieces that
    // overhang the box are cut at its edge.
    cv::Mat area = label(box);
    // Half tones: the pieces' corners are there for a matcher, not to outshine the print around them.
    auto half = [&](const cv::Scalar& tone) { return (tone + palette.paper) * 0.5; };
    // With paper 250 and ink 20 in a channel, half ink is 135 and the third tone 192.5. Pieces in
    // plain paper cut into those painted before them.
    const std::array<cv::Scalar, 4> tones = {half(palette.ink), half(palette.accent), half(half(palette.ink)),
                                             palette.paper};
    const double reach = std::min(box.width, box.height) * 0.6;
    for (int i = 0; i < pieces; ++i) {
        cv::Point2d centre(rng.uniform(0.0, double(box.width)), rng.uniform(0.0, double(box.height)));
        double radius = reach * rng.uniform(0.35, 1.0), turn = rng.uniform(0.0, 2 * std::numbers::pi);
        int corners = rng.uniform(3, 5);
        std::vector<cv::Point> piece;
        for (int c = 0; c < corners; ++c) {
            // Each corner strays at most a quarter step from its even place, so neighbours stay at
            // least half a step apart. The corners keep their order round the circle and the
            // outline does not cross itself.
            double a = turn + (c + rng.uniform(-0.25, 0.25)) * 2 * std::numbers::pi / corners;
            piece.push_back(cv::Point(centre + radius * cv::Point2d(std::cos(a), std::sin(a))));
        }
        cv::fillPoly(area, std::vector<std::vector<cv::Point>>{piece}, tones[std::size_t(rng.uniform(0, 4))],
                     cv::LINE_AA);
    }
}

// Paints one motif in coordinates relative to the box: (0, 0) is its centre and 1 is half its
// shorter side, with y growing downwards. It keeps references to the label, palette and generator,
// which must outlive it.
class MotifPainter {
public:
    MotifPainter(cv::Mat& label, cv::Rect box, const Palette& palette, cv::RNG& rng)
        : _label(label), _box(box), _p(palette), _rng(rng), _c(box.x + box.width / 2, box.y + box.height / 2),
          _r(std::min(box.width, box.height) / 2) {}

    // Kinds 0 to 6 have their own case; 7, the highest the caller draws, falls to the crest.
    void Draw(int kind) {
        switch (kind) {
        case 0:
            return Sun();
        case 1:
            return Castle();
        case 2:
            return Grapes();
        case 3:
            return Waves();
        case 4:
            return Star();
        case 5:
            return Mountains();
        case 6:
            return Tree();
        default:
            return Crest();
        }
    }

private:
    double U(double low, double high) { return _rng.uniform(low, high); }
    cv::Point At(double fx, double fy) { return {int(_c.x + fx * _r), int(_c.y + fy * _r)}; }
    // At least 1, so that thin strokes and small discs do not vanish on a small label.
    int Px(double f) { return std::max(1, int(f * _r)); }
    void Poly(const std::vector<cv::Point>& points, const cv::Scalar& colour) {
        cv::fillPoly(_label, std::vector<std::vector<cv::Point>>{points}, colour, cv::LINE_AA);
    }

    void Sun() {
        int rays = _rng.uniform(9, 20);
        double phase = U(0, 1), inner = U(0.3, 0.45);
        for (int i = 0; i < rays; ++i) {
            // A ray's foot spans 15 to 35 % of the step between rays, which leaves gaps; its tip
            // lies midway at radius 1.
            double a = (i + phase) * 2 * std::numbers::pi / rays,
                   b = a + std::numbers::pi / rays * U(0.3, 0.7);
            Poly({At(inner * std::cos(a), inner * std::sin(a)),
                  At(std::cos((a + b) / 2), std::sin((a + b) / 2)),
                  At(inner * std::cos(b), inner * std::sin(b))},
                 i % 2 ? _p.accent : _p.ink);
        }
        cv::circle(_label, _c, Px(inner * 0.95), _p.accent, cv::FILLED, cv::LINE_AA);
        cv::circle(_label, _c, Px(inner * U(0.3, 0.6)), _p.ink, Px(0.05), cv::LINE_AA);
    }

    void Castle() {
        double baseTop = U(0.0, 0.3);
        Poly({At(-0.8, baseTop), At(0.8, baseTop), At(0.8, 0.9), At(-0.8, 0.9)}, _p.ink);
        int towers = _rng.uniform(2, 5);
        for (int t = 0; t < towers; ++t) {
            double x = -0.8 + (t + 0.5) * 1.6 / towers, w = U(0.12, 0.22), top = U(-0.9, -0.3);
            Poly({At(x - w, top), At(x + w, top), At(x + w, 0.9), At(x - w, 0.9)}, _p.ink);
            // The tower's top is split into thirds and only the first and last are raised, leaving
            // a notch between two battlements.
            for (int k = 0; k < 3; k += 2)
                Poly({At(x - w + k * w * 2 / 3, top - 0.12), At(x - w + (k + 1) * w * 2 / 3, top - 0.12),
                      At(x - w + (k + 1) * w * 2 / 3, top), At(x - w + k * w * 2 / 3, top)},
                     _p.ink);
            cv::circle(_label, At(x, top + 0.2), Px(w * 0.4), _p.accent, cv::FILLED, cv::LINE_AA);
        }
        double door = U(0.12, 0.25);
        // With y downwards, 180 to 360 degrees is the upper half of the ellipse: an arched door
        // standing on the castle's base.
        cv::ellipse(_label, At(0, 0.9), {Px(door), Px(door * 2)}, 0, 180, 360, _p.accent, cv::FILLED,
                    cv::LINE_AA);
    }

    void Grapes() {
        double berry = U(0.1, 0.15);
        int rows = _rng.uniform(3, 6);
        for (int row = 0; row < rows; ++row)
            for (int i = 0; i <= rows - row - 1; ++i) {
                // Each row has one berry fewer than the row above and is centred, so it shifts by
                // half a berry's spacing. Spacings of 1.9 and 1.7 radii, below 2, make the berries
                // touch.
                double x = (i - (rows - row - 1) / 2.0) * berry * 1.9, y = -0.3 + row * berry * 1.7;
                cv::circle(_label, At(x, y), Px(berry), row % 2 ? _p.accent : _p.ink, cv::FILLED,
                           cv::LINE_AA);
            }
        double lean = U(-0.4, 0.4);
        Poly({At(lean, -0.45), At(lean + 0.55, -0.95), At(lean + 0.75, -0.5), At(lean + 0.3, -0.35)},
             _p.accent);
        cv::line(_label, At(0, -0.3), At(lean * 0.5, -0.9), _p.ink, Px(0.05), cv::LINE_AA);
    }

    void Waves() {
        int waves = _rng.uniform(3, 7);
        double frequency = U(1.5, 4), amplitude = U(0.06, 0.16), phase = U(0, 6.3);
        for (int w = 0; w < waves; ++w) {
            std::vector<cv::Point> line;
            double y = -0.8 + (w + 0.5) * 1.6 / waves;
            for (int i = 0; i <= 40; ++i) {
                double x = -0.95 + i * 1.9 / 40;
                // Adding w shifts each wave by one radian from the one before; frequency and
                // amplitude are shared.
                line.push_back(At(x, y + amplitude * std::sin(frequency * x * 3.14 + phase + w)));
            }
            cv::polylines(_label, line, false, w % 2 ? _p.accent : _p.ink, Px(U(0.04, 0.09)), cv::LINE_AA);
        }
    }

    void Star() {
        int points = _rng.uniform(5, 10);
        double inner = U(0.35, 0.6), turn = U(0, 1);
        std::vector<cv::Point> star;
        for (int i = 0; i < points * 2; ++i) {
            // Even steps are tips and odd ones notches: 5 points give 10 vertices, 36 degrees
            // apart. A turn of 0 to 1 spans one tip spacing, which covers every distinct rotation.
            double a = (i / 2.0 + turn) * 2 * std::numbers::pi / points, r = i % 2 ? inner : 0.95;
            star.push_back(At(r * std::cos(a), r * std::sin(a)));
        }
        Poly(star, _p.ink);
        cv::circle(_label, _c, Px(inner * 0.6), _p.accent, cv::FILLED, cv::LINE_AA);
        cv::circle(_label, _c, Px(0.98), _p.accent, Px(0.04), cv::LINE_AA);
    }

    void Mountains() {
        int peaks = _rng.uniform(2, 5);
        for (int k = 0; k < peaks; ++k) {
            double x = -0.9 + U(0, 1.8), h = U(0.6, 1.6), w = U(0.35, 0.7);
            cv::Point top = At(x, 0.8 - h);
            Poly({At(x - w, 0.8), top, At(x + w, 0.8)}, k % 2 ? _p.accent : _p.ink);
            // The cap's lower corners lie on the slopes, a quarter of the way down: with h = 1.6
            // the top is at -0.8 and they are at -0.4.
            Poly({top, At(x - w * 0.25, 0.8 - h * 0.75), At(x + w * 0.25, 0.8 - h * 0.75)}, _p.paper);
        }
        cv::circle(_label, At(U(-0.7, 0.7), -0.8), Px(0.12), _p.accent, cv::FILLED, cv::LINE_AA);
        cv::line(_label, At(-0.95, 0.85), At(0.95, 0.85), _p.ink, Px(0.06), cv::LINE_AA);
    }

    void Tree() {
        cv::rectangle(_label, At(-0.08, 0.2), At(0.08, 0.9), _p.ink, cv::FILLED, cv::LINE_AA);
        // Either stacked triangles widening downwards or five random discs, painted over the top
        // of the trunk where they meet it.
        if (_rng.uniform(0, 2)) {
            int layers = _rng.uniform(2, 5);
            for (int k = 0; k < layers; ++k) {
                double y = -0.9 + k * 1.1 / layers, w = 0.35 + k * 0.5 / layers;
                Poly({At(0, y), At(-w, y + 0.5), At(w, y + 0.5)}, k % 2 ? _p.accent : _p.ink);
            }
        } else {
            for (int k = 0; k < 5; ++k)
                cv::circle(_label, At(U(-0.45, 0.45), U(-0.6, 0.0)), Px(U(0.25, 0.42)),
                           k % 2 ? _p.accent : _p.ink, cv::FILLED, cv::LINE_AA);
        }
    }

    void Crest() {
        Poly({At(-0.7, -0.85), At(0.7, -0.85), At(0.7, 0.1), At(0, 0.95), At(-0.7, 0.1)}, _p.ink);
        double y = U(-0.5, 0.1);
        Poly({At(-0.7, y + 0.35), At(0, y), At(0.7, y + 0.35), At(0.7, y + 0.6), At(0, y + 0.25),
              At(-0.7, y + 0.6)},
             _p.accent);
        // Two to four discs spread evenly from -0.45 to 0.45; three stand at -0.45, 0 and 0.45.
        int discs = _rng.uniform(2, 5);
        for (int k = 0; k < discs; ++k)
            cv::circle(_label, At(-0.45 + k * 0.9 / std::max(1, discs - 1), -0.55), Px(0.11), _p.accent,
                       cv::FILLED, cv::LINE_AA);
    }

    cv::Mat& _label;
    cv::Rect _box;
    const Palette& _p;
    cv::RNG& _rng;
    cv::Point _c;
    int _r;
};

} // namespace

// Widths below 30 are raised to 30, so the picture may be larger than asked for.
cv::Mat LabelPicture::Draw(const LabelDesign& design, int width) {
    width = std::max(width, 30);
    const int height = int(std::lround(width * Aspect));
    // Estate, appellation and vintage take nothing from the generator, so changing them alters
    // only the print.
    cv::RNG rng(Hash(design.ean));
    const Palette& palette = Palettes[rng.uniform(0, int(Palettes.size()))];
    cv::Mat label(height, width, CV_8UC3, palette.paper);
    // Turns a fraction of the width into whole pixels, at least 1: 0.006 of a width of 30 rounds
    // to 0 and becomes 1.
    auto unit = [width](double f) { return std::max(1, int(std::lround(f * width))); };

    // A scatter of small marks in the accent: texture of the label's own.
    for (int i = 0; i < 40; ++i) {
        cv::Point at(rng.uniform(0, width), rng.uniform(0, height));
        int size = unit(rng.uniform(0.008, 0.025));
        switch (rng.uniform(0, 3)) {
        case 0:
            cv::circle(label, at, size, palette.accent, cv::FILLED, cv::LINE_AA);
            break;
        case 1:
            cv::line(label, at - cv::Point(size, size), at + cv::Point(size, size), palette.accent,
                     unit(0.006));
            cv::line(label, at - cv::Point(-size, size), at + cv::Point(-size, size), palette.accent,
                     unit(0.006));
            break;
        default:
            cv::fillPoly(
                label,
                std::vector<std::vector<cv::Point>>{{at + cv::Point(0, -size), at + cv::Point(size, 0),
                                                     at + cv::Point(0, size), at + cv::Point(-size, 0)}},
                palette.accent, cv::LINE_AA);
        }
    }
    // Border: a frame and a thinner one inside, with marks in the corners.
    int margin = unit(0.04);
    cv::rectangle(label, {margin, margin}, {width - 1 - margin, height - 1 - margin}, palette.ink,
                  unit(0.02));
    // The gap between the frames varies by label: at width 400 the margin is 16 and the inner
    // frame lies 10 to 20 pixels further in.
    int inner = margin + unit(rng.uniform(0.025, 0.05));
    cv::rectangle(label, {inner, inner}, {width - 1 - inner, height - 1 - inner}, palette.accent,
                  unit(0.008));
    for (cv::Point corner :
         {cv::Point(inner, inner), cv::Point(width - 1 - inner, inner), cv::Point(inner, height - 1 - inner),
          cv::Point(width - 1 - inner, height - 1 - inner)})
        cv::circle(label, corner, unit(0.03), palette.ink, cv::FILLED, cv::LINE_AA);

    // Mosaics of sharp-cornered pieces at places of their own on every label: in three bands and behind the
    // motif. What labels share (letters, a border, a kind of motif) cannot tell them apart; every corner of
    // a mosaic can, on a label turned away or far from the camera too.
    const int bandHeight = int(height * 0.05);
    // The bands cover 6 to 11, 44 to 49 and 90 to 95 % of the height, clear of the motif's 12 to
    // 42 %.
    for (double band : {0.06, 0.44, 0.9})
        Mosaic(label, {inner, int(height * band), width - 2 * inner, bandHeight}, palette, rng, 12);
    int kind = rng.uniform(0, 8);
    cv::Rect motif(unit(0.18), int(height * 0.12), width - 2 * unit(0.18), int(height * 0.30));
    // Wider than the motif and painted before it, so the pieces show around it and through its
    // gaps.
    Mosaic(label, {unit(0.1), motif.y, width - 2 * unit(0.1), motif.height}, palette, rng, 20);
    MotifPainter(label, motif, palette, rng).Draw(kind);

    auto lines = EstateLines(design.estate);
    double textWidth = width * 0.8;
    int y = int(height * 0.55);
    for (const auto& line : lines) {
        CentredText(label, line, cv::FONT_HERSHEY_TRIPLEX, y, textWidth, width / 300.0, palette.ink);
        // The rule below follows the last line: at 62.5 % of the height after one line, 70 % after
        // two, above the appellation at 76 %.
        y += int(height * 0.075);
    }
    cv::line(label, {int(width * 0.3), y}, {int(width * 0.7), y}, palette.accent, unit(0.01), cv::LINE_AA);
    CentredText(label, Ascii(design.appellation), cv::FONT_HERSHEY_COMPLEX_SMALL, int(height * 0.76),
                textWidth, width / 320.0, palette.ink);
    // Printed as given, without folding, so it should already be ASCII; when empty its place stays
    // blank.
    if (!design.vintage.empty())
        CentredText(label, design.vintage, cv::FONT_HERSHEY_DUPLEX, int(height * 0.87), width * 0.4,
                    width / 170.0, palette.accent);
    return label;
}

} // namespace Backend
