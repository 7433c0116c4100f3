#pragma once
#include <string>

namespace Orvelle::Entities {

// One recommended wine: its EAN and its match rating from 0 to 5.
struct OrvelleReco {
    std::string ean;
    int rating = 0;

    bool operator==(const OrvelleReco&) const = default;
};

} // namespace Orvelle::Entities
