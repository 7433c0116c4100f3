#include "backend/recognition/QueryPicture.h"

#include <opencv2/imgproc.hpp>

#include "engine/image/ImageDecoder.h"

namespace Backend {

Engine::Result<cv::Mat> QueryPicture::Decode(std::string_view body) {
    if (body.empty()) return Engine::Fail("the query has no picture");
    if (TooLarge(body)) return Engine::Fail("a query picture is at most {} bytes", MaxBytes);
    Engine::ImageDecodeOptions options{MaxSide, MaxSide, Engine::TexturePixels::Kept};
    auto decoded = Engine::ImageDecoder::Decode(body, "query", options);
    if (!decoded) return Engine::Fail("the query is not a picture: {}", decoded.ErrorText());
    const auto& texture = **decoded;
    // The decoder gives RGBA rows, packed.
    cv::Mat rgba(texture.Height(), texture.Width(), CV_8UC4,
                 const_cast<std::uint8_t*>(texture.Pixels().data()));
    cv::Mat rgb;
    cv::cvtColor(rgba, rgb, cv::COLOR_RGBA2RGB);
    return rgb;
}

} // namespace Backend
