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

#include "sdk/barcode/BarEdges.h"
#include "sdk/barcode/CodeCandidates.h"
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
// Then the library's own pass, on the frame as it came and turned a quarter when asked to. Then lines whose
// far bars are too soft for the edges, fitted bar by bar from at most this many guards a frame; their lines
// are the means of more rows, as the fit suffers more from the noise than from the smear of a tilted bar. The
// library is not run on smoothed or sharpened copies: there it read a wrong code whose check digit happened
// to match.
constexpr int FineGuards = 128, FineRows = 9;
// The passes after the first run only where the first pass's lines show a code's start (CodeCandidates):
// on those lines and this many more each side, the library on the frame, or the turned frame when its
// columns, sampled this many pixels apart, show one.
constexpr int CandidateReach = 3, ColumnStep = 8;

std::string Read(const cv::Mat& grey) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::EAN13);
    hints.setTryRotate(false);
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

// Reads one line: its index (its top row over LineStep) and its grey levels.
using LineReader = std::function<std::optional<std::string>(int, const std::vector<float>&)>;

// Of the lines given, those whose `rows` rows fit in the frame, from the middle outwards: the scanner's
// overlay asks for the code there, and the lines across it are read before those across the label's clutter.
std::vector<int> MiddleOut(std::vector<int> lines, int height, int rows) {
    std::erase_if(lines, [&](int i) { return i * LineStep + rows > height; });
    std::stable_sort(lines.begin(), lines.end(), [&](int a, int b) {
        return std::abs(2 * a * LineStep + rows - height) < std::abs(2 * b * LineStep + rows - height);
    });
    return lines;
}

std::vector<int> AllLines(int height, int rows) {
    std::vector<int> lines;
    for (int i = 0; i * LineStep + rows <= height; ++i) lines.push_back(i);
    return MiddleOut(std::move(lines), height, rows);
}

// Each line the mean of `rows` rows from its top.
void Sample(const cv::Mat& grey, int top, int rows, std::vector<float>& line) {
    thread_local std::vector<int> sums;
    sums.assign(std::size_t(grey.cols), 0);
    for (int k = 0; k < rows; ++k) {
        const std::uint8_t* row = grey.ptr(top + k);
        for (std::size_t x = 0; x < sums.size(); ++x) sums[x] += row[x];
    }
    line.resize(sums.size());
    for (std::size_t x = 0; x < sums.size(); ++x) line[x] = float(sums[x]) / float(rows);
}

std::string ScanRows(const cv::Mat& grey, const std::vector<int>& lines, const LineReader& read,
                     int rows = LineRows) {
    std::map<std::string, int> reads;
    std::vector<float> line;
    for (int i : lines) {
        Sample(grey, i * LineStep, rows, line);
        if (auto code = read(i, line); code && ++reads[*code] >= LinesAgreeing) return *code;
    }
    return {};
}

// Whether the frame's columns show a code's start, for a code turned a quarter: lines down the frame, each
// the mean of LineRows columns, every ColumnStep columns, gathered row by row.
bool ColumnsShowACode(const cv::Mat& grey) {
    const int count = grey.cols >= LineRows ? (grey.cols - LineRows) / ColumnStep + 1 : 0;
    std::vector<std::vector<float>> columns(std::size_t(count), std::vector<float>(std::size_t(grey.rows)));
    for (int y = 0; y < grey.rows; ++y) {
        const std::uint8_t* row = grey.ptr(y);
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* at = row + i * ColumnStep;
            int sum = 0;
            for (int k = 0; k < LineRows; ++k) sum += at[k];
            columns[std::size_t(i)][std::size_t(y)] = float(sum) / float(LineRows);
        }
    }
    CodeCandidates candidates(ColumnStep);
    for (int i = 0; i < count; ++i) candidates.Add(i, BarEdges::Find(columns[std::size_t(i)]));
    return !candidates.Lines(0).empty();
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
        CodeCandidates candidates(LineStep);
        std::string text =
            ScanRows(grey, AllLines(grey.rows, LineRows), [&](int i, const std::vector<float>& line) {
                auto edges = BarEdges::Find(line);
                candidates.Add(i, edges);
                return Ean13Scanline::Read(edges);
            });
        const auto near = text.empty() ? candidates.Lines(CandidateReach) : std::vector<int>{};
        const auto read = [](int, const std::vector<float>& line) { return Ean13Scanline::Read(line); };
        if (text.empty() && !near.empty())
            text = ScanRows(Sharpened(grey), MiddleOut(near, grey.rows, LineRows), read);
        if (text.empty() && !near.empty()) text = Read(grey);
        if (text.empty() && _options.autoRotate && ColumnsShowACode(grey)) {
            cv::Mat turned;
            cv::rotate(grey, turned, cv::ROTATE_90_COUNTERCLOCKWISE);
            text = Read(turned);
        }
        if (text.empty() && !near.empty()) {
            Ean13TemplateReader fine(FineGuards);
            text = ScanRows(
                grey, MiddleOut(near, grey.rows, FineRows),
                [&](int, const std::vector<float>& line) { return fine.Read(line); }, FineRows);
        }
        if (!Ean13::IsValid(text)) return std::nullopt;
        return std::optional<std::string>(std::move(text));
    } catch (const std::exception& e) {
        return Engine::Fail("the barcode reader failed: {}", e.what());
    }
}

} // namespace Sdk::Barcode
