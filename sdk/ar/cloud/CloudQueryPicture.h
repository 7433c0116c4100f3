#pragma once
#include <string>
#include <utility>

#include "sdk/barcode/RgbImageView.h"

namespace Sdk::Ar::Cloud {

// What a recognition query sends of a camera frame: the frame scaled down (never up) so that its longer side
// is at most `maxSide`, as a JPEG. A few tens of kilobytes instead of megabytes of pixels.
class CloudQueryPicture {
public:
    static constexpr int DefaultMaxSide = 640;
    static constexpr int DefaultQuality = 80;

    // The size of the picture sent for a frame of width x height.
    static std::pair<int, int> Size(int width, int height, int maxSide = DefaultMaxSide);
    // Empty when the frame's layout does not fit its bytes.
    static std::string Jpeg(const Sdk::Barcode::RgbImageView& frame, int maxSide = DefaultMaxSide,
                            int quality = DefaultQuality);
};

} // namespace Sdk::Ar::Cloud
