#include "sdk/barcode/BarcodeReader.h"

#include <exception>

#include <opencv2/imgproc.hpp>
// The reader gives its texts as UTF-8.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include "sdk/barcode/Ean13.h"

namespace Sdk::Barcode {
namespace {

// The bars' own direction is where a phone photo can be smoothed without losing them: averaging a few
// pixels along the bars takes the sensor noise out of each scan line, and a mild unsharp mask then brings
// back the edges a defocused lens softened. Both run only when the frame as it came gave nothing.
constexpr int AlongBars = 7;
constexpr double UnsharpSigma = 2.0, UnsharpAmount = 1.5;

std::string Read(const cv::Mat& grey, bool rotate) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::EAN13);
    hints.setTryRotate(rotate);
    auto result = ZXing::ReadBarcode(
        ZXing::ImageView(grey.data, grey.cols, grey.rows, ZXing::ImageFormat::Lum, int(grey.step[0])), hints);
    if (!result.isValid() || result.format() != ZXing::BarcodeFormat::EAN13) return {};
    return result.text();
}

cv::Mat Unsharp(const cv::Mat& grey) {
    cv::Mat soft, sharp;
    cv::GaussianBlur(grey, soft, {0, 0}, UnsharpSigma);
    cv::addWeighted(grey, 1 + UnsharpAmount, soft, -UnsharpAmount, 0, sharp);
    return sharp;
}

} // namespace

BarcodeReader::BarcodeReader() : BarcodeReader(Options{}) {}
BarcodeReader::BarcodeReader(Options options) : _options(options) {}

Engine::Result<std::optional<std::string>> BarcodeReader::Decode(const RgbImageView& image) const {
    if (auto error = image.LayoutError(); !error.empty()) return Engine::Fail("{}", error);
    try {
        cv::Mat rgb(image.height, image.width, CV_8UC3, const_cast<std::uint8_t*>(image.pixels),
                    std::size_t(image.stride));
        cv::Mat grey;
        cv::cvtColor(rgb, grey, cv::COLOR_RGB2GRAY);
        std::string text = Read(grey, _options.autoRotate);
        // Upright bars are smoothed down the columns; bars on their side (the reader turns the frame for
        // those) along the rows.
        for (bool sideways : {false, true}) {
            if (!text.empty() || (sideways && !_options.autoRotate)) break;
            cv::Mat smooth;
            cv::blur(grey, smooth, sideways ? cv::Size(AlongBars, 1) : cv::Size(1, AlongBars));
            text = Read(smooth, sideways);
            if (text.empty()) text = Read(Unsharp(smooth), sideways);
        }
        if (!Ean13::IsValid(text)) return std::nullopt;
        return std::optional<std::string>(std::move(text));
    } catch (const std::exception& e) {
        return Engine::Fail("the barcode reader failed: {}", e.what());
    }
}

} // namespace Sdk::Barcode
