#pragma once
#include "engine/bundles/ContentBundle.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine::Bundles {

// Reads a content bundle from its bytes. A bundle that is not a zip, or has no readable manifest, is refused
// with the reason; inside a good one, each file that is missing, too large or broken is replaced by a
// placeholder (a grey box for a model, a checker for a picture, no clip for a video) and named in the
// bundle's errors, so that the rest of its content still shows.
class BundleLoader {
public:
    static constexpr std::uint64_t MaxEntryBytes = 64ull << 20;

    static Result<std::shared_ptr<ContentBundle>> Load(std::string_view bytes);
};

} // namespace Engine::Bundles
