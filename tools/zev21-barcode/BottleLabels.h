#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Tools {

// The backs of sample bottles for the virtual camera: for each of the first fair wines of the sample
// catalogue, and for the fair wines of `alsoEans`, its label above its barcode sticker, written as EAN.png
// in a folder.
class BottleLabels {
public:
    static Engine::Result<int> Write(const std::string& folder, std::uint64_t seed, int wines,
                                     const std::vector<std::string>& alsoEans = {});
};

} // namespace Tools
