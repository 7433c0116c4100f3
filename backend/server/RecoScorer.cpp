#include "backend/server/RecoScorer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Backend {
namespace {

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

const std::string* Find(const std::multimap<std::string, std::string>& parameters, const char* key) {
    auto found = parameters.find(key);
    return found == parameters.end() ? nullptr : &found->second;
}

// FNV-1a: the same value on every platform, unlike std::hash.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

double Closeness(std::int64_t mark, int target) {
    return 1.0 - std::min<double>(4, static_cast<double>(std::llabs(mark - target))) / 4.0;
}

} // namespace

std::optional<RecoScorer>
RecoScorer::FromParameters(const std::multimap<std::string, std::string>& parameters) {
    const auto* answers = Find(parameters, "answersstring");
    const auto* price = Find(parameters, "prix");
    if (!answers || !price) return std::nullopt;
    RecoScorer scorer;
    scorer._answersText = *answers;
    std::size_t start = 0;
    for (int question = 0; question < 6; ++question) {
        auto end = answers->find('-', start);
        if ((question < 5) == (end == std::string::npos)) return std::nullopt;
        auto id =
            ParseInt(std::string_view(*answers).substr(start, end == std::string::npos ? end : end - start));
        if (!id || (*id - 1) / 4 != question || *id < 1) return std::nullopt;
        scorer._answers[static_cast<std::size_t>(question)] = (*id - 1) % 4;
        start = end + 1;
    }
    auto underscore = price->find('_');
    auto high = underscore == std::string::npos ? std::nullopt
                                                : ParseInt(std::string_view(*price).substr(underscore + 1));
    if (!high || *high <= 0) return std::nullopt;
    scorer._maxPrice = *high;
    if (const auto* size = Find(parameters, "nbItemsByPage")) {
        auto value = ParseInt(*size);
        if (value && *value > 0) scorer._pageSize = std::min(*value, 100);
    }
    if (const auto* order = Find(parameters, "tri")) scorer._ascending = *order == "recommandation_croissant";
    return scorer;
}

double RecoScorer::Boldness() const {
    // The morning coffee goes from light (0) to strong (3), the next two answers say how much intense and
    // oaky flavours please, the fourth how much freshness does.
    return (_answers[0] + _answers[1] + _answers[2] + (3 - _answers[3])) / 12.0;
}

double RecoScorer::Score(const Engine::Json::JsonValue& wine) const {
    const double bold = Boldness();
    const double fruity = _answers[4] / 3.0;
    const double floral = _answers[5] / 3.0;
    const auto colour = wine["couleur"].GetStringView();
    const std::int64_t structure = wine["noteStructure"].GetInt();
    // Fresh tastes go to whites and rosés, bold ones to reds; a taste for red fruit lifts rosés and light
    // reds.
    double colourFit = 0.25 + 0.75 * bold;
    if (colour == "Blanc")
        colourFit = 1.0 - 0.8 * bold + 0.2 * floral;
    else if (colour == "Rosé")
        colourFit = 0.75 - 0.55 * bold + 0.2 * fruity;
    else if (structure <= 2)
        colourFit += 0.35 * fruity;
    double score = 0.35 * std::min(colourFit, 1.0);
    score += 0.25 * Closeness(structure, 1 + static_cast<int>(std::lround(bold * 4)));
    score += 0.15 * Closeness(wine["noteAromes"].GetInt(),
                              2 + static_cast<int>(std::lround(std::max(fruity, floral) * 3)));
    // Bold tastes for red meat and game, fresh ones for fish, shellfish and the aperitif.
    const bool hearty = wine["pictoViandeRouge"].GetBool() || wine["pictoGibier"].GetBool();
    const bool light =
        wine["pictoPoisson"].GetBool() || wine["pictoCrustace"].GetBool() || wine["pictoAperitif"].GetBool();
    score += 0.1 * (hearty ? bold : 0) + 0.1 * (light ? 1 - bold : 0);
    // Near-equal wines are ordered by the whole answer set, the same way on every run.
    auto mix = Fnv1a(_answersText + '/' + std::to_string(wine["id"].GetInt()));
    score += static_cast<double>(mix % 5) / 100.0;
    // The best a wine can do above comes to 0.89: spread over the whole scale.
    score *= 1.1;
    return std::round(std::clamp(score, 0.05, 0.99) * 100.0) / 100.0;
}

} // namespace Backend
