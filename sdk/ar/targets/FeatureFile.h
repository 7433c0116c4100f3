#pragma once
#include "engine/core/Result.h"
#include "sdk/ar/targets/TargetFeatures.h"

#include <string>
#include <vector>

namespace Sdk::Ar {

// The binary half of a dataset (name + ".dat"): every target's features, in the order of the ".xml".
// Little-endian: "Z21F", the format version (u32), the target count (u32); per target its name (u16 length
// and UTF-8 bytes), reference width and height (u32), keypoint count (u32), then per keypoint x, y, size,
// angle, response (f32), octave and the view it was found in (i32), then the descriptors (32 bytes each),
// then the small grey picture (u16 width and height, a byte a pixel, row by row); last, an FNV-1a 64 checksum
// of everything before it. Reading checks each of these, so a truncated, altered or foreign file is refused.
class FeatureFile {
public:
    static constexpr std::uint32_t Version = 2;
    struct Entry {
        std::string name;
        TargetFeatures features;
    };

    static std::string Write(const std::vector<Entry>& entries);
    static Engine::Result<std::vector<Entry>> Read(std::string_view bytes);
};

} // namespace Sdk::Ar
