#pragma once
#include <string_view>

#include <opencv2/core.hpp>

#include "engine/core/Result.h"

namespace Backend {

// The picture of a recognition query, in RGB, brought within the size the matcher works at.
class QueryPicture {
public:
    // Phones send a downscaled JPEG of a few tens of kilobytes; more is not a query.
    static constexpr std::size_t MaxBytes = 4u << 20;
    static constexpr int MaxSide = 960;

    cv::Mat rgb;
    double scale = 1; // pixels of the picture sent per pixel of `rgb`

    static bool TooLarge(std::string_view body) { return body.size() > MaxBytes; }
    // Fails, saying why, for what is not a PNG or JPEG picture or too large to decode.
    static Engine::Result<QueryPicture> Decode(std::string_view body);
};

} // namespace Backend
