// zev21-barcode: prints the EAN-13 read in each picture through the app's own reader, or nothing; or writes
// the printable sheet of the sample catalogue's labels and barcodes.
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/image/ImageDecoder.h"
#include "engine/json/JsonWriter.h"
#include "sdk/barcode/BarcodeReader.h"
#include "tools/zev21-barcode/BottleLabels.h"
#include "tools/zev21-barcode/LabelSheet.h"

namespace {

// Both strings empty means that the picture was read and holds no code, which is not a failure.
struct Read {
    std::string ean;   // empty: no code
    std::string error; // the picture could not be read
};

// Failures of decoding and of reading both come back as text in `error` instead of ending the run,
// so the caller can go on to the next picture.
Read ReadPicture(const Sdk::Barcode::BarcodeReader& reader, const std::string& path) {
    auto decoded = Engine::ImageDecoder::DecodeFile(path, {0, 0, Engine::TexturePixels::Kept});
    if (!decoded) return {{}, decoded.ErrorText()};
    const auto& texture = **decoded;
    // The decoder gives RGBA; the reader takes the camera's RGB.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(std::size_t(texture.Width()) * texture.Height() * 3);
    auto rgba = texture.Pixels();
    // Four bytes in, three out: alpha is dropped. The i + 3 bound stops before an incomplete last
    // pixel.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    auto read =
        reader.Decode(Sdk::Barcode::RgbImageView::Packed(rgb.data(), texture.Width(), texture.Height()));
    if (!read) return {{}, read.ErrorText()};
    // A successful read may still hold no value; it becomes the empty string that Read uses for no
    // code.
    return {read->value_or(""), {}};
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Reads EAN-13 barcodes from pictures as the app does"};
    std::vector<std::string> pictures;
    bool json = false;
    std::string sheet;
    // 48 wines fill eight pages of six.
    int sheetWines = 48;
    std::uint64_t seed = 21;
    app.add_option("pictures", pictures, "PNG or JPEG pictures");
    app.add_flag("--json", json, "One JSON array: file, ean (null when none) and error of each picture");
    app.add_option("--sheet", sheet, "Write a printable PDF of the sample catalogue's labels and barcodes");
    app.add_option("--sheet-wines", sheetWines, "Wines on the sheet (six a page)");
    std::string bottles;
    int bottleWines = 6;
    app.add_option("--bottles", bottles,
                   "Write the backs of sample bottles (label and barcode) as EAN.png here");
    app.add_option("--bottle-wines", bottleWines, "Bottles written");
    std::vector<std::string> bottleEans;
    app.add_option("--bottle-ean", bottleEans, "Also write the bottle of this wine (repeatable)");
    app.add_option("--seed", seed, "Seed of the sample catalogue");
    CLI11_PARSE(app, argc, argv);

    // The bottles, the sheet and the pictures are handled in this order and can be combined in one
    // run; a failure in either of the first two returns before the pictures are read. Progress
    // goes to stderr, so that stdout carries only what was read from pictures.
    if (!bottles.empty()) {
        auto written = Tools::BottleLabels::Write(bottles, seed, bottleWines, bottleEans);
        if (!written) {
            std::cerr << written.ErrorText() << "\n";
            return 1;
        }
        std::cerr << *written << " bottles written to " << bottles << "\n";
        // Returning here when nothing else was asked also keeps --json from printing an empty
        // array.
        if (pictures.empty() && sheet.empty()) return 0;
    }
    if (!sheet.empty()) {
        auto written = Tools::LabelSheet::Write(sheet, seed, sheetWines);
        if (!written) {
            std::cerr << written.ErrorText() << "\n";
            return 1;
        }
        std::cerr << *written << " labels written to " << sheet << "\n";
        if (pictures.empty()) return 0;
    }

    Sdk::Barcode::BarcodeReader reader;
    bool failed = false;
    Engine::Json::JsonWriter out;
    out.BeginArray();
    for (const auto& path : pictures) {
        auto read = ReadPicture(reader, path);
        // One bad picture does not stop the others; it only makes the exit code 1 at the end. A
        // picture without a barcode leaves the code at 0.
        failed |= !read.error.empty();
        if (json) {
            out.BeginObject().Key("file").String(path).Key("ean");
            // The ean key is written in both cases, as null when no code was found and also when
            // the picture failed, in which case an error key follows.
            read.ean.empty() ? out.Null() : out.String(read.ean);
            if (!read.error.empty()) out.Key("error").String(read.error);
            out.EndObject();
        } else if (!read.error.empty()) {
            std::cerr << path << ": " << read.error << "\n";
        } else if (!read.ean.empty()) {
            // With a single picture the EAN stands alone on its line, easy for a script to take;
            // with several, the path in front tells them apart.
            std::cout << (pictures.size() > 1 ? path + ": " : "") << read.ean << "\n";
        }
    }
    // The array is built up in either mode and printed only for --json, after the last picture, so
    // JSON output comes in one piece.
    out.EndArray();
    if (json) std::cout << out.Text() << "\n";
    return failed ? 1 : 0;
}
