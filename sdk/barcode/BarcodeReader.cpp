#include "sdk/barcode/BarcodeReader.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <vector>

#include <opencv2/imgproc.hpp>
// The reader gives its texts as UTF-8.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include "sdk/barcode/Ean13.h"
#include "sdk/barcode/Ean13Scanline.h"
#include "sdk/barcode/Ean13TemplateReader.h"

namespace Sdk::Barcode {
namespace {

// Our own scan lines go first: every few rows, each the mean of a few rows (along upright bars), and a code
// counts once two lines read it, so that one line's misread cannot be the answer. A sharper copy of the
// frame brings back the thin bars of a code narrowing round a bottle.
constexpr int LineStep = 4, LineRows = 3, LinesAgreeing = 2;
constexpr double SharpSigma = 1.0, SharpAmount = 4.0;
// Then the library's own pass, on the frame as it came (it also turns it when asked to). Then lines whose far
// bars are too soft for the edges, fitted bar by bar from at most this many guards a frame; their lines are
// the means of more rows, as the fit suffers more from the noise than from the smear of a tilted bar. The
// library is not run on smoothed or sharpened copies: there it read a wrong code whose check digit happened
// to match.
constexpr int FineGuards = 128, FineRows = 9;

std::string Read(const cv::Mat& grey, bool rotate) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::EAN13);
    hints.setTryRotate(rotate);
    auto result = ZXing::ReadBarcode(
        ZXing::ImageView(grey.data, grey.cols, grey.rows, ZXing::ImageFormat::Lum, int(grey.step[0])), hints);
    if (!result.isValid() || result.format() != ZXing::BarcodeFormat::EAN13) return {};
    return result.text();
}

cv::Mat Sharpened(const cv::Mat& grey) {
    cv::Mat soft, sharp;
    cv::GaussianBlur(grey, soft, {0, 0}, SharpSigma);
    cv::addWeighted(grey, 1 + SharpAmount, soft, -SharpAmount, 0, sharp);
    return sharp;
}

using LineReader = std::function<std::optional<std::string>(const std::vector<float>&)>;

std::string ScanRows(const cv::Mat& grey, const LineReader& read = Ean13Scanline::Read, int rows = LineRows) {
    std::map<std::string, int> reads;
    std::vector<float> line(std::size_t(grey.cols));
    // From the middle outwards: the scanner's overlay asks for the code there, and the lines across it are
    // read before those across the label's clutter.
    std::vector<int> tops;
    for (int y = 0; y + rows <= grey.rows; y += LineStep) tops.push_back(y);
    std::stable_sort(tops.begin(), tops.end(), [&](int a, int b) {
        return std::abs(2 * a + rows - grey.rows) < std::abs(2 * b + rows - grey.rows);
    });
    for (int y : tops) {
        std::fill(line.begin(), line.end(), 0.f);
        for (int k = 0; k < rows; ++k) {
            const std::uint8_t* row = grey.ptr(y + k);
            for (int x = 0; x < grey.cols; ++x) line[std::size_t(x)] += row[x];
        }
        for (auto& level : line) level /= float(rows);
        if (auto code = read(line); code && ++reads[*code] >= LinesAgreeing) return *code;
    }
    return {};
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
        std::string text = ScanRows(grey);
        if (text.empty()) text = ScanRows(Sharpened(grey));
        if (text.empty()) text = Read(grey, _options.autoRotate);
        if (text.empty()) {
            Ean13TemplateReader fine(FineGuards);
            text = ScanRows(
                grey, [&](const std::vector<float>& line) { return fine.Read(line); }, FineRows);
        }
        if (!Ean13::IsValid(text)) return std::nullopt;
        return std::optional<std::string>(std::move(text));
    } catch (const std::exception& e) {
        return Engine::Fail("the barcode reader failed: {}", e.what());
    }
}

} // namespace Sdk::Barcode
