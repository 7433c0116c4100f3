/*
 * Turns the parsed answer into recos in two steps: Read copies the collection into plain records,
 * then ToOrvelleRecos takes each member's EAN and has ParseScore scale its score. Scores are
 * rounded in integer arithmetic where the text allows it, with floating point as the fallback.
 */
#include "app/reco/Orvelle/Entities/RawData.h"

#include "engine/core/Log.h"
#include "engine/json/RecordReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace Orvelle::Entities {

namespace {

// A plain decimal text, as digits and the count of them after the point; none when it is no such text or
// too long to be exact in 64 bits.
struct Decimal {
    std::int64_t digits = 0;
    int fraction = 0;
    bool negative = false;
};

// "-0.93" gives digits 93, fraction 2 and negative true. Leading zeros count toward the limit of
// 17 digits, which leaves room for ParseScore to multiply by 5 within 64 bits.
std::optional<Decimal> ReadDecimal(std::string_view s) {
    Decimal d;
    std::size_t at = 0;
    if (at < s.size() && (s[at] == '-' || s[at] == '+')) d.negative = s[at++] == '-';
    int count = 0;
    bool point = false;
    for (; at < s.size(); ++at) {
        // A second point falls through to the digit test and is rejected there.
        if (s[at] == '.' && !point) {
            point = true;
            continue;
        }
        if (s[at] < '0' || s[at] > '9' || ++count > 17) return std::nullopt;
        d.digits = d.digits * 10 + (s[at] - '0');
        if (point) ++d.fraction;
    }
    // Rejects an empty text, a lone sign and a lone point.
    if (count == 0) return std::nullopt;
    return d;
}

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::optional<RawData> RawData::Read(Engine::Json::JsonValue root) {
    if (!root.IsObject() || !root["member"].IsArray()) return std::nullopt;
    RawData data;
    data.member.reserve(root["member"].Size());
    for (Engine::Json::JsonValue node : root["member"].Items()) {
        Member& member = data.member.emplace_back();
        Engine::Json::RecordReader(node).Read("winegenderreco", member.winegenderreco);
        for (Engine::Json::JsonValue catalog : node["item"]["catalogs"].Items())
            Engine::Json::RecordReader(catalog).Read("reference",
                                                     member.item.catalogs.emplace_back().reference);
    }
    return data;
}

std::vector<OrvelleReco> RawData::ToOrvelleRecos() const {
    std::vector<OrvelleReco> recos;
    recos.reserve(member.size());
    for (const Member& m : member) {
        // Only the first catalogue counts: if its reference is empty the member is skipped,
        // whatever the later ones hold.
        if (m.item.catalogs.empty() || m.item.catalogs.front().reference.empty()) {
            Engine::Log::Warning("Orvelle reco without any EAN skipped");
            continue;
        }
        const std::string& ean = m.item.catalogs.front().reference;
        Engine::Log::Info("Orvelle reco: " + ean);
        recos.push_back({ean, ParseScore(m.winegenderreco)});
    }
    Engine::Log::Info("Received " + std::to_string(recos.size()) + " orvelle recos");
    return recos;
}

int RawData::ParseScore(std::string_view s) {
    s = Trimmed(s);
    // score * 100 / 20 is score * 5, worked out on the decimal digits so that 0.7 gives exactly 3.5.
    if (const auto d = ReadDecimal(s)) {
        std::int64_t denominator = 1;
        for (int i = 0; i < d->fraction; ++i) denominator *= 10;
        // "0.93" gives 465 over 100: whole 4, remainder 65, and twice 65 exceeds 100, so 5. "0.7"
        // gives 35 over 10, exactly a half, and the odd 3 goes up to 4.
        const std::int64_t numerator = d->digits * 5;
        std::int64_t whole = numerator / denominator;
        const std::int64_t twice = 2 * (numerator % denominator);
        if (twice > denominator || (twice == denominator && whole % 2 == 1)) ++whole;
        return static_cast<int>(d->negative ? -whole : whole);
    }
    // Takes texts such as "9.3e-1" or those with over 17 digits. The whole text must be consumed,
    // and isfinite is needed because from_chars also accepts "inf" and "nan".
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        Engine::Log::Warning("Orvelle score \"" + std::string(s) + "\" is no number: rated 0");
        return 0;
    }
    // Clamped first, since converting a double beyond the range of int is undefined.
    return static_cast<int>(std::nearbyint(std::clamp(value * 5, -1e9, 1e9)));
}

} // namespace Orvelle::Entities
