#include "backend/recognition/QueryPicture.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

#include "engine/image/ImageDecoder.h"

namespace Backend {

Engine::Result<QueryPicture> QueryPicture::Decode(std::string_view body) {
    if (body.empty()) return Engine::Fail("the query has no picture");
    if (TooLarge(body)) return Engine::Fail("a query picture is at most {} bytes", MaxBytes);
    auto decoded = Engine::ImageDecoder::Decode(body, "query", {0, 0, Engine::TexturePixels::Kept});
    if (!decoded) return Engine::Fail("the query is not a picture: {}", decoded.ErrorText());
    const auto& texture = **decoded;
    // The decoder gives RGBA rows, packed.
    cv::Mat rgba(texture.Height(), texture.Width(), CV_8UC4,
                 const_cast<std::uint8_t*>(texture.Pixels().data()));
    QueryPicture query;
    cv::cvtColor(rgba, query.rgb, cv::COLOR_RGBA2RGB);
    // Brought down here rather than by the decoder, so that the answer can say where in the picture sent
    // the label is.
    const int side = std::max(rgba.cols, rgba.rows);
    if (side > MaxSide) {
        query.scale = double(side) / MaxSide;
        cv::resize(query.rgb, query.rgb, {}, 1 / query.scale, 1 / query.scale, cv::INTER_AREA);
    }
    return query;
}

} // namespace Backend
