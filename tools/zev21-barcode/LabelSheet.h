#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Result.h"

namespace Tools {

// A printable PDF of the sample catalogue's fair wines, six to an A4 page: each wine's label as the bottle
// pictures show it, its EAN-13 barcode at its nominal size beside it, and its name, to photograph with a
// real phone.
class LabelSheet {
public:
    static Engine::Result<int> Write(const std::string& path, std::uint64_t seed, int wines);
};

} // namespace Tools
