#pragma once
#include "app/reco/Orvelle/Entities/OrvelleReco.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvelle {

// Reads the recommendation service's JSON-LD collection.
class OrvelleHelper {
public:
    // The recos of the answer, in its order; none (logged) when it is not a JSON-LD collection.
    static std::optional<std::vector<Entities::OrvelleReco>> ParseResponse(std::string_view jsonLd);
    // The answer with the keys "hydra:member" renamed "member" and "0" renamed "item", so that it reads as
    // a plain record. Only keys change: a string value "0" (a score of nothing) stays what it is.
    static std::string ParseJsonLd(std::string_view jsonLd);
};

} // namespace Orvelle
