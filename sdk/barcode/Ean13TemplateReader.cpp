#include "sdk/barcode/Ean13TemplateReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "sdk/barcode/BarEdges.h"
#include "sdk/barcode/Ean13.h"

namespace Sdk::Barcode {
namespace {

// Fits kept side by side from one digit to the next.
constexpr std::size_t Beam = 16;
// How much the module width may change from one digit to the next (round a bottle it shrinks towards the
// far side), and what a change costs: a change by `WidthScale` (as a log) costs as much as `WidthCost` pixels
// of fit at the noise's level.
constexpr std::array<float, 6> WidthSteps = {0.82f, 0.88f, 0.94f, 1.0f, 1.05f, 1.1f};
constexpr float WidthScale = 0.1f, WidthCost = 2.0f;
// The guard at the sharp end: its bars and space this near one module, with this much light before it, and
// modules wide enough for its edges to be where they seem.
constexpr float GuardLow = 0.5f, GuardHigh = 1.7f, QuietBefore = 4.0f, MinModule = 1.5f;
constexpr std::size_t MaxAnchors = 3;
// The margin's spread (highest less lowest) is at most this share of twice the guard's contrast.
constexpr float MarginEvenness = 0.5f;
// The light after the code that the fit also covers, in modules.
constexpr int QuietAfter = 3;
// How quickly the light and dark levels follow the fit (the shading changes across a bottle).
constexpr float LevelRate = 0.3f;
// A fit whose mean squared misfit is more than this many times the noise's is no code, and is given up
// once its mean passes the looser bound. Each of its digits must fit better than any other digit's bars
// would at its place by this much (a squared misfit, in the noise's units); a fit goes on only through
// digits clearer than the lower bound.
constexpr float MaxMisfit = 2.2f, GiveUpMisfit = 3.0f, MinMargin = 35.0f, KeptMargin = 20.0f;
// Blurs the guard is fitted with (Gaussian sigma, pixels, the pixels' own extent included).
constexpr std::array<float, 11> Blurs = {0.3f, 0.4f, 0.5f, 0.7f, 0.9f, 1.1f, 1.3f, 1.6f, 1.9f, 2.2f, 2.6f};
// The noise a fit is weighed against: the margin's own, but no less than what the model of a blurred print
// misses on a clean one (a share of the contrast), nor than a grey level. A guard that fits worse than
// `GuardMisfit` of the contrast is no guard.
constexpr float NoiseFloor = 1.0f, ModelError = 0.05f, GuardMisfit = 0.15f;
// How far (in blurs) a module's darkness reaches.
constexpr float BlurReach = 5.0f;

// The normal distribution's cumulative function, tabulated: the fits evaluate it millions of times.
class NormalCdf {
public:
    NormalCdf() {
        for (std::size_t k = 0; k < _table.size(); ++k)
            _table[k] = float(0.5 * std::erfc(-(double(k) / Steps - Reach) / std::sqrt(2.0)));
    }
    float operator()(float z) const {
        float at = (z + Reach) * Steps;
        if (at <= 0) return 0;
        if (at >= float(_table.size() - 1)) return 1;
        auto k = std::size_t(at);
        float t = at - float(k);
        return _table[k] + t * (_table[k + 1] - _table[k]);
    }

private:
    static constexpr int Reach = 6, Steps = 64;
    std::array<float, 2 * Reach * Steps + 1> _table{};
};

const NormalCdf& Cdf() {
    static const NormalCdf cdf;
    return cdf;
}

struct Choice {
    int bits = 0; // bit (modules - 1) the first module seen
    int digit = -1;
    bool g = false;
    std::vector<std::pair<int, int>> bars{}; // the dark runs, [first module, module after)
};

Choice WithBars(Choice choice, int modules) {
    for (int k = 0; k < modules; ++k) {
        if (!((choice.bits >> (modules - 1 - k)) & 1)) continue;
        if (!choice.bars.empty() && choice.bars.back().second == k)
            ++choice.bars.back().second;
        else
            choice.bars.push_back({k, k + 1});
    }
    return choice;
}

struct Slot {
    int modules = 0;
    std::vector<Choice> choices;
    int digit = 0;      // 1..12, 0 for a guard or the margin
    int parityBit = -1; // which bit of the parity a left digit's set gives
    int FirstBit() const { return (choices.front().bits >> (modules - 1)) & 1; }
};

int Reverse(int bits, int count) {
    int out = 0;
    for (int k = 0; k < count; ++k)
        if (bits & (1 << k)) out |= 1 << (count - 1 - k);
    return out;
}

// The slots as met from the start guard (upright) or from the end guard (upside down).
std::vector<Slot> Slots(bool upsideDown) {
    auto digit = [&](int index) {
        Slot slot{7, {}, index, index <= 6 ? 6 - index : -1};
        std::string_view sets = index == 1 ? "L" : index <= 6 ? "LG" : "R";
        for (char set : sets)
            for (int d = 0; d < 10; ++d) {
                int bits = Ean13::Pattern(d, set);
                slot.choices.push_back(WithBars({upsideDown ? Reverse(bits, 7) : bits, d, set == 'G'}, 7));
            }
        return slot;
    };
    const Slot guard{3, {WithBars({0b101}, 3)}}, middle{5, {WithBars({0b01010}, 5)}},
        margin{QuietAfter, {{0}}};
    std::vector<Slot> slots{guard};
    for (int k = 1; k <= 12; ++k) {
        slots.push_back(digit(upsideDown ? 13 - k : k));
        if (k == 6) slots.push_back(middle);
    }
    slots.push_back(guard);
    slots.push_back(margin);
    return slots;
}

// Whether some first digit has the G sets given so far.
bool ParityPossible(int parity, int mask) {
    for (int d = 0; d < 10; ++d)
        if ((Ean13::Parity(d) & mask) == parity) return true;
    return false;
}

struct Fit {
    float x = 0, w = 0;            // where the next slot starts; the last slot's module width
    float white = 0, contrast = 0; // light level, and how much darker a bar is
    float cost = 0;
    int pixels = 0;
    int parity = 0, parityMask = 0;
    float margin = 1e30f; // the least by which a digit's bars fit better than any other's at their place
    int lastBits = 0, lastModules = 0; // the last slot, which the next one's first pixels still see
    float lastX = 0;
    std::array<std::int8_t, 16> choice{};
};

class LineFit {
public:
    LineFit(const std::vector<float>& line, float blur, float noise)
        : _line(line), _blur(blur), _perBlur(1 / blur), _noiseWeight(1 / (noise * noise)) {}

    // The darkness predicted at pixel i by `modules` modules from x, `w` wide, dark where `bits` says.
    float Darkness(float i, float x, float w, int bits, int modules) const {
        float d = 0;
        for (int k = 0; k < modules; ++k)
            if ((bits >> (modules - 1 - k)) & 1) d += Cover(i, x + float(k) * w, x + float(k + 1) * w);
        return d;
    }
    float Cover(float i, float from, float to) const {
        const auto& cdf = Cdf();
        return cdf((to - i) * _perBlur) - cdf((from - i) * _perBlur);
    }

    // Fits of every choice of `slot` from `fit`, its modules `w` wide; calls out(choice index, cost, pixels).
    template <typename Out> void Try(const Fit& fit, const Slot& slot, const Slot* next, float w, Out&& out) {
        const float x = fit.x, end = x + float(slot.modules) * w;
        const int first = int(std::ceil(x)), last = int(std::ceil(end)) - 1;
        if (first < 0 || last + 1 >= int(_line.size())) return;
        const int count = last - first + 1;
        const int edges = slot.modules + 1;
        _base.assign(std::size_t(std::max(count, 0)), 0.f);
        _edge.assign(std::size_t(std::max(count, 0) * edges), 0.f);
        const float lastW = fit.lastModules > 0 ? (x - fit.lastX) / float(fit.lastModules) : w;
        const float reach = BlurReach * _blur;
        const auto& cdf = Cdf();
        for (int p = 0; p < count; ++p) {
            float i = float(first + p);
            float d = 0;
            // Only pixels near the slot's ends see its neighbours through the blur.
            if (i < x + reach) d += Darkness(i, fit.lastX, lastW, fit.lastBits, fit.lastModules);
            if (next && i > end - reach) {
                // The next slot's first module is known by its set; what follows it, half dark on average.
                d += float(next->FirstBit()) * Cover(i, end, end + w);
                d += 0.5f * (1 - cdf((end + w - i) * _perBlur));
            }
            _base[std::size_t(p)] = d;
            for (int k = 0; k < edges; ++k)
                _edge[std::size_t(p * edges + k)] = cdf((x + float(k) * w - i) * _perBlur);
        }
        for (std::size_t c = 0; c < slot.choices.size(); ++c) {
            const auto& bars = slot.choices[c].bars;
            float cost = 0;
            for (int p = 0; p < count; ++p) {
                const float* e = &_edge[std::size_t(p * edges)];
                float d = _base[std::size_t(p)];
                for (const auto& [from, to] : bars) d += e[to] - e[from];
                float r = _line[std::size_t(first + p)] - (fit.white - fit.contrast * d);
                cost += r * r * _noiseWeight - 1;
            }
            out(c, cost, count);
        }
    }

    // The light level and contrast that fit `bits` best over the slot's pixels, if the slot shows both.
    bool Levels(const Fit& from, const Slot& slot, const Slot* next, int bits, float w, float& white,
                float& contrast) const {
        const float x = from.x, end = x + float(slot.modules) * w;
        const float lastW = from.lastModules > 0 ? (x - from.lastX) / float(from.lastModules) : w;
        double n = 0, sd = 0, ss = 0, sdd = 0, sds = 0;
        for (int i = int(std::ceil(x)); float(i) < end; ++i) {
            if (i < 0 || i >= int(_line.size())) return false;
            float d = Darkness(float(i), from.lastX, lastW, from.lastBits, from.lastModules) +
                      Darkness(float(i), x, w, bits, slot.modules);
            if (next) d += float(next->FirstBit()) * Cover(float(i), end, end + w);
            float s = _line[std::size_t(i)];
            n += 1, sd += d, ss += s, sdd += d * d, sds += d * s;
        }
        double var = sdd - sd * sd / std::max(n, 1.0);
        if (n < 3 || var < 0.05 * n) return false;
        double slope = (sds - sd * ss / n) / var;
        if (slope >= 0) return false;
        contrast = float(-slope);
        white = float((ss - slope * sd) / n);
        return true;
    }

private:
    const std::vector<float>& _line;
    float _blur, _perBlur, _noiseWeight;
    std::vector<float> _base, _edge;
};

struct Anchor {
    float x, module;
};

// Whether the margin before a guard at x is light and even: brighter than the guard's bars, and flatter
// than the difference.
bool ClearMargin(const std::vector<float>& line, float x, float module) {
    const int from = int(std::floor(x - QuietBefore * module)), to = int(std::floor(x - module));
    const int barsTo = int(std::ceil(x + 3 * module));
    if (from < 0 || barsTo >= int(line.size()) || to - from < 2) return false;
    float sum = 0, low = 1e9f, high = -1e9f;
    for (int i = from; i <= to; ++i) {
        float v = line[std::size_t(i)];
        sum += v, low = std::min(low, v), high = std::max(high, v);
    }
    const float light = sum / float(to - from + 1);
    float dark = 1e9f;
    for (int i = int(std::floor(x)); i <= barsTo; ++i) dark = std::min(dark, line[std::size_t(i)]);
    return light - dark > 2 * (high - low) * MarginEvenness;
}

// Where a code may start: a falling edge after light, then bar, space and bar about one module each, then
// a digit's seven modules.
std::vector<Anchor> Anchors(const std::vector<float>& line, const BarEdges& edges) {
    const auto& e = edges.at;
    std::vector<std::pair<float, Anchor>> found;
    for (std::size_t s = edges.firstFalls ? 0 : 1; s + 7 < e.size(); s += 2) {
        float module = (e[s + 2] - e[s]) / 2;
        if (module < MinModule) continue;
        float before = s > 0 ? e[s] - e[s - 1] : e[s] - edges.begin;
        if (before < QuietBefore * module) continue;
        float spread = 0;
        bool guard = true;
        for (std::size_t k = 0; k < 3; ++k) {
            float u = (e[s + k + 1] - e[s + k]) / module;
            guard = guard && u >= GuardLow && u <= GuardHigh;
            spread += std::abs(u - 1);
        }
        float digit = (e[s + 7] - e[s + 3]) / module;
        if (!guard || digit < 5.5f || digit > 8.5f || !ClearMargin(line, e[s], module)) continue;
        found.push_back({spread, {e[s], module}});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Anchor> anchors;
    for (std::size_t k = 0; k < found.size() && k < MaxAnchors; ++k) anchors.push_back(found[k].second);
    return anchors;
}

// The guard's exact place, width and blur, and the line's levels and noise there.
struct GuardFit {
    float x = 0, w = 0, blur = 1, white = 0, contrast = 0, noise = 0;
    double misfit = 1e30;
};

GuardFit FitGuard(const std::vector<float>& line, const Anchor& anchor) {
    GuardFit best;
    const int first = int(std::floor(anchor.x - QuietBefore * anchor.module));
    const int last = int(std::ceil(anchor.x + 3.5f * anchor.module));
    if (first < 0 || last >= int(line.size())) return best;
    std::size_t bestBlur = 0;
    auto tryFit = [&](float x, float w, std::size_t blurIndex) {
        const float blur = Blurs[blurIndex];
        LineFit model(line, blur, 1);
        double n = 0, sd = 0, ss = 0, sdd = 0, sds = 0, sss = 0;
        for (int i = first; i <= last; ++i) {
            // Light before, the guard, then the first digit's light module and half dark after it.
            float d =
                model.Darkness(float(i), x, w, 0b101, 3) + 0.5f * (1 - Cdf()((x + 4 * w - float(i)) / blur));
            float s = line[std::size_t(i)];
            n += 1, sd += d, ss += s, sdd += d * d, sds += d * s, sss += double(s) * s;
        }
        double var = sdd - sd * sd / n;
        if (var <= 1e-6) return;
        double slope = (sds - sd * ss / n) / var;
        if (slope >= 0) return;
        double misfit = (sss - ss * ss / n) - slope * slope * var;
        if (misfit >= best.misfit) return;
        best = {x,
                w,
                blur,
                float((ss - slope * sd) / n),
                float(-slope),
                float(std::sqrt(std::max(misfit, 0.0) / (n - 2))),
                misfit};
        bestBlur = blurIndex;
    };
    // Coarse in place and blur, then finer in place and width about the best.
    for (std::size_t b = 0; b < Blurs.size(); ++b)
        for (float shift = -0.5f; shift <= 0.5f; shift += 0.25f) tryFit(anchor.x + shift, anchor.module, b);
    if (best.misfit > 1e29) return best;
    const GuardFit coarse = best;
    const std::size_t coarseBlur = bestBlur;
    for (std::size_t b = coarseBlur > 0 ? coarseBlur - 1 : 0; b <= std::min(coarseBlur + 1, Blurs.size() - 1);
         ++b)
        for (float shift : {-0.125f, 0.f, 0.125f})
            for (float scale : {0.94f, 0.97f, 1.0f, 1.03f, 1.06f})
                tryFit(coarse.x + shift, anchor.module * scale, b);
    if (best.misfit > 1e29) return best;
    // The margin before the guard, clear of the guard's blur: its spread about a straight line is the noise.
    const int quietLast = int(std::floor(best.x - 1.5f * best.w - 2 * best.blur));
    double n = 0, st = 0, ss = 0, stt = 0, sts = 0, sss = 0;
    for (int i = first; i <= quietLast; ++i) {
        double t = i - first, v = line[std::size_t(i)];
        n += 1, st += t, ss += v, stt += t * t, sts += t * v, sss += v * v;
    }
    float quiet = 0;
    if (n >= 4) {
        double var = stt - st * st / n, slope = var > 0 ? (sts - st * ss / n) / var : 0;
        quiet = float(std::sqrt(std::max(0.0, (sss - ss * ss / n - slope * slope * var) / (n - 2))));
    }
    if (best.noise > GuardMisfit * best.contrast) best.contrast = 0;
    best.noise = std::max({quiet, ModelError * best.contrast, NoiseFloor});
    return best;
}

std::optional<std::string> FitFrom(const std::vector<float>& line, const GuardFit& guard,
                                   const std::vector<Slot>& slots) {
    LineFit model(line, guard.blur, guard.noise);
    Fit start;
    start.x = guard.x + 3 * guard.w;
    start.w = guard.w;
    start.white = guard.white;
    start.contrast = guard.contrast;
    start.lastBits = slots.front().choices.front().bits;
    start.lastModules = slots.front().modules;
    start.lastX = guard.x;
    std::vector<Fit> fits{start};
    struct Step {
        float cost;
        std::size_t from;
        float w;
        std::size_t choice;
        int pixels;
        float margin;
    };
    std::vector<float> costs;
    std::vector<Step> steps;
    for (std::size_t s = 1; s < slots.size(); ++s) {
        const Slot& slot = slots[s];
        const Slot* next = s + 1 < slots.size() ? &slots[s + 1] : nullptr;
        steps.clear();
        for (std::size_t f = 0; f < fits.size(); ++f)
            for (float step : WidthSteps) {
                const float w = fits[f].w * step, change = std::log(step) / WidthScale;
                if (w < 0.5f) continue;
                costs.assign(slot.choices.size(), 0.f);
                int pixels = -1;
                model.Try(fits[f], slot, next, w, [&](std::size_t c, float cost, int count) {
                    costs[c] = cost;
                    pixels = count;
                });
                if (pixels < 0) continue;
                // Each choice's margin is over the best of the others: the best or the runner-up.
                std::size_t bestChoice = 0;
                for (std::size_t c = 1; c < costs.size(); ++c)
                    if (costs[c] < costs[bestChoice]) bestChoice = c;
                float runnerUp = 1e30f;
                for (std::size_t c = 0; c < costs.size(); ++c)
                    if (c != bestChoice) runnerUp = std::min(runnerUp, costs[c]);
                for (std::size_t c = 0; c < costs.size(); ++c) {
                    const Choice& choice = slot.choices[c];
                    if (slot.parityBit >= 0) {
                        int mask = fits[f].parityMask | (1 << slot.parityBit);
                        int parity = fits[f].parity | (choice.g ? 1 << slot.parityBit : 0);
                        if (!ParityPossible(parity, mask)) continue;
                    }
                    const float margin = (c == bestChoice ? runnerUp : costs[bestChoice]) - costs[c];
                    // A digit no clearer than that can never be part of the answer.
                    if (margin < KeptMargin) continue;
                    steps.push_back({fits[f].cost + costs[c] + WidthCost * change * change, f, w, c, pixels,
                                     std::min(fits[f].margin, margin)});
                }
            }
        std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.cost < b.cost; });
        std::vector<Fit> kept;
        std::unordered_set<std::int64_t> seen;
        for (const auto& step : steps) {
            if (kept.size() >= Beam) break;
            const Fit& from = fits[step.from];
            const float x = from.x + float(slot.modules) * step.w;
            // Fits that end at the same place, as wide, on the same bars, go on alike: keep the best.
            std::int64_t key = (std::int64_t(std::lround(x * 5)) * 4096 +
                                std::int64_t(std::lround(std::log(step.w) * 60)) + 2048) *
                                   64 +
                               std::int64_t(step.choice);
            if (!seen.insert(key).second) continue;
            Fit fit = from;
            const Choice& choice = slot.choices[step.choice];
            float white, contrast;
            if (model.Levels(from, slot, next, choice.bits, step.w, white, contrast)) {
                fit.white += LevelRate * (white - fit.white);
                fit.contrast += LevelRate * (contrast - fit.contrast);
            }
            fit.x = x;
            fit.w = step.w;
            fit.cost = step.cost;
            fit.pixels += step.pixels;
            fit.margin = step.margin;
            fit.lastBits = choice.bits;
            fit.lastModules = slot.modules;
            fit.lastX = from.x;
            if (slot.parityBit >= 0) {
                fit.parityMask |= 1 << slot.parityBit;
                if (choice.g) fit.parity |= 1 << slot.parityBit;
            }
            fit.choice[s] = std::int8_t(step.choice);
            kept.push_back(fit);
        }
        if (kept.empty() || kept.front().cost / float(std::max(kept.front().pixels, 1)) + 1 > GiveUpMisfit)
            return std::nullopt;
        fits = std::move(kept);
    }
    // The best fit is the answer or there is none.
    const Fit& best = fits.front();
    if (best.pixels <= 0 || best.cost / float(best.pixels) + 1 > MaxMisfit || best.margin < MinMargin)
        return std::nullopt;
    const int first = Ean13::FirstDigit(best.parity);
    if (first < 0) return std::nullopt;
    std::string digits(13, char('0' + first));
    for (std::size_t s = 0; s < slots.size(); ++s)
        if (slots[s].digit > 0)
            digits[std::size_t(slots[s].digit)] =
                char('0' + slots[s].choices[std::size_t(best.choice[s])].digit);
    if (!Ean13::IsValid(digits)) return std::nullopt;
    return digits;
}

} // namespace

std::optional<std::string> Ean13TemplateReader::Read(const std::vector<float>& line) {
    static const std::array<std::vector<Slot>, 2> orders = {Slots(false), Slots(true)};
    const std::vector<float> reversed(line.rbegin(), line.rend());
    const auto edges = BarEdges::Find(line);
    const std::array<std::pair<const std::vector<float>*, BarEdges>, 2> ends = {
        std::pair{&line, edges}, std::pair{&reversed, edges.Reversed()}};
    for (const auto& [seen, seenEdges] : ends)
        for (const auto& anchor : Anchors(*seen, seenEdges)) {
            if (_guards <= 0) return std::nullopt;
            --_guards;
            auto guard = FitGuard(*seen, anchor);
            if (guard.contrast <= 0) continue;
            for (const auto& slots : orders)
                if (auto code = FitFrom(*seen, guard, slots)) return code;
        }
    return std::nullopt;
}

} // namespace Sdk::Barcode
