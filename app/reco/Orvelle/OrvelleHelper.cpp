/*
 * Rewrites two key names in the raw answer, then parses it and converts the collection into recos.
 * The rewrite steps from one whole string to the next, so quotes and names inside a longer string
 * are not mistaken for keys. A collection without members gives an empty list, not none.
 */
#include "app/reco/Orvelle/OrvelleHelper.h"

#include "app/reco/Orvelle/Entities/RawData.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"

namespace Orvelle {

namespace {

// Where the JSON string that opens at `open` (a double quote) closes, or npos when it does not.
std::size_t StringEnd(std::string_view text, std::size_t open) {
    for (std::size_t at = open + 1; at < text.size(); ++at) {
        // Skips the escaped character, so that \" does not end the string.
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '"')
            return at;
    }
    return std::string_view::npos;
}

bool IsKey(std::string_view text, std::size_t afterString) {
    const auto next = text.find_first_not_of(" \t\r\n", afterString);
    return next != std::string_view::npos && text[next] == ':';
}

std::string_view Renamed(std::string_view key) {
    if (key == "hydra:member") return "member";
    if (key == "0") return "item";
    return {};
}

} // namespace

std::string OrvelleHelper::ParseJsonLd(std::string_view jsonLd) {
    std::string out;
    out.reserve(jsonLd.size() + 64);
    std::size_t copied = 0;
    for (std::size_t open = jsonLd.find('"'); open != std::string_view::npos;) {
        const std::size_t close = StringEnd(jsonLd, open);
        // An unclosed string ends the scan; the rest is copied as it stands, for the parser to
        // judge.
        if (close == std::string_view::npos) break;
        const std::string_view name = Renamed(jsonLd.substr(open + 1, close - open - 1));
        if (!name.empty() && IsKey(jsonLd, close + 1)) {
            out.append(jsonLd.substr(copied, open + 1 - copied)).append(name);
            // The closing quote is left for the next copy: {"0":1} first yields {"item and then
            // ":1} from here.
            copied = close;
        }
        open = jsonLd.find('"', close + 1);
    }
    out.append(jsonLd.substr(copied));
    return out;
}

std::optional<std::vector<Entities::OrvelleReco>> OrvelleHelper::ParseResponse(std::string_view jsonLd) {
    const auto document = Engine::Json::JsonDocument::Parse(ParseJsonLd(jsonLd));
    const auto data = Entities::RawData::Read(document.Root());
    if (!data) {
        Engine::Log::Error("<color=red>Orvelle answer is not a JSON-LD collection</color>");
        return std::nullopt;
    }
    return data->ToOrvelleRecos();
}

} // namespace Orvelle
