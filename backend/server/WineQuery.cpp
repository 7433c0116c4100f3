/*
 * Turns the decoded parameters into a WineQuery in one pass, each key setting or extending one
 * field. Regions, colours, packagings and search words are folded by TextFold, so they must be
 * compared with texts folded the same way, while EANs and idVantor are kept as sent. A number that
 * cannot be read leaves its field as it was. The page size is settled after the pass, as it
 * depends on two keys.
 */
#include "backend/server/WineQuery.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "backend/server/TextFold.h"

namespace Backend {
namespace {

// The whole text must be a number: "12.5" is read, but "12,5", "12.5 " and "" give nullopt because
// from_chars stops early or finds nothing. The system's locale plays no part.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// As strict as ParseNumber: "30.5" stops at the dot and is refused, as is a value too large for
// int.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Sets both limits or neither. For "4..10" the dots are at 1, so "4" and "10" are read on either
// side; "10..4" gives the same range. An open range such as "4.." has an empty side, which is no
// number, so no limit is set.
void ReadPriceRange(const std::string& text, WineQuery& query) {
    auto dots = text.find("..");
    if (dots == std::string::npos) return;
    auto low = ParseNumber(std::string_view(text).substr(0, dots));
    auto high = ParseNumber(std::string_view(text).substr(dots + 2));
    if (!low || !high) return;
    query.minPrice = std::min(*low, *high);
    query.maxPrice = std::max(*low, *high);
}

} // namespace

bool WineQuery::IsFlagKey(const std::string& key) {
    static const std::array<const char*, 20> keys = {"pictoAperitif",
                                                     "pictoBarbecue",
                                                     "pictoViandeRouge",
                                                     "pictoFromage",
                                                     "pictoVolaille",
                                                     "pictoPoisson",
                                                     "pictoCrustace",
                                                     "pictoDessert",
                                                     "pictoCharcuterie",
                                                     "pictoGibier",
                                                     "pictoVegan",
                                                     "pictoNuvel",
                                                     "pictoHve3",
                                                     "pictoVigneronIndependant",
                                                     "pictoPepites",
                                                     "pictoGuideHachette",
                                                     "pictoCoupDeCoeurHachette",
                                                     "valcresse",
                                                     "pictoMedailles",
                                                     "pictoBio"};
    // Compares the characters, not the pointers, because key is a std::string. The match is exact,
    // upper and lower case included.
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

WineQuery WineQuery::FromParameters(const std::multimap<std::string, std::string>& parameters) {
    WineQuery query;
    bool pageSizeGiven = false;
    // A multimap runs in key order, not request order: "color" comes before "color[]", and equal
    // keys keep the order they were inserted in. Repeated list keys add up, while for a single
    // text such as "eanCarton" the last one wins.
    for (const auto& [key, value] : parameters) {
        if (key == "ean[]" || key == "ean") {
            // An empty value is dropped; kept, it would make the list non-empty and raise the page
            // size below.
            if (!value.empty()) query.eans.push_back(value);
        } else if (key == "eanMultiple") {
            query.eanMultiple = value;
        } else if (key == "eanCarton") {
            query.eanCarton = value;
        } else if (key == "customSearch") {
            auto words = TextFold::Words(value);
            query.words.insert(query.words.end(), words.begin(), words.end());
        } else if (key == "random") {
            query.random = true;
        } else if (key == "itemsPerPage") {
            // "0", "-5" or "abc" count as not given, so an EAN list still gets the largest page;
            // 5000 is cut to 1000.
            if (auto size = ParseInt(value); size && *size > 0) {
                query.pageSize = std::min(*size, MaxPageSize);
                pageSizeGiven = true;
            }
        } else if (key == "idVantor") {
            query.idVantor = value;
        } else if (key == "region" || key == "region[]") {
            if (!value.empty()) query.regions.push_back(TextFold::Fold(value));
        } else if (key == "color" || key == "color[]") {
            if (!value.empty()) query.colours.push_back(TextFold::Fold(value));
        } else if (key == "prixVente[between]") {
            ReadPriceRange(value, query);
        } else if (key == "promotion") {
            query.promotion = value == "true" || value == "1";
        } else if (key == "conditionnement" || key == "conditionnement[]") {
            if (!value.empty()) query.packagings.push_back(TextFold::Fold(value));
        } else if (IsFlagKey(key) && (value == "true" || value == "1")) {
            // Only a true value becomes a filter: "pictoBio=false" is ignored and does not ask for
            // wines without the flag.
            query.flags.push_back(key);
        }
    }
    // An EAN list (favourites, home page categories) asks for those bottles, however many they are.
    if (!query.eans.empty() && !pageSizeGiven) query.pageSize = MaxPageSize;
    return query;
}

} // namespace Backend
