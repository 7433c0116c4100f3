#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "backend/catalogue/SampleWine.h"

namespace Backend {

// The deterministic sample catalogue: the fair's wines first (idVantor holding "ZEV21"), then wines outside
// it.
class SampleCatalogue {
public:
    static constexpr int FairWineCount = 800;
    static constexpr int OtherWineCount = 200;

    static std::vector<SampleWine> Generate(std::uint64_t seed);
    // The JSON array of the given wines, as the catalogue API answers it.
    static std::string ToJsonArray(const std::vector<SampleWine>& wines);
    // The 13-digit EAN made of twelve digits and their check digit.
    static std::string WithCheckDigit(const std::string& twelveDigits);
};

} // namespace Backend
