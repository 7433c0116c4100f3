// Lays screenshots of the same screens taken at several screen sizes side by side in one PNG: one cell
// per file name of the first folder, holding that file from every folder, each scaled to one height.
#include "engine/core/Log.h"
#include "engine/image/ImageDecoder.h"
#include "engine/render/PngWriter.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t Cream[4] = {0xFA, 0xF6, 0xF0, 0xFF};
constexpr int PairGap = 12;
constexpr int CellGap = 40;

// A picture in memory, four bytes a pixel and rows without padding: pixel (x, y) starts at byte (y
// * width + x) * 4.
struct Sheet {
    int width, height;
    std::vector<std::uint8_t> rgba;

    // The cast comes first so that the whole product is worked out in size_t and a large sheet
    // does not overflow int.
    Sheet(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4) {
        for (std::size_t i = 0; i < rgba.size(); i += 4) std::copy(Cream, Cream + 4, rgba.begin() + i);
    }
    // Overwrites the sheet's pixels, alpha included, without blending. Rows below the sheet and
    // columns past its right edge are dropped, but nothing clips at the left or top, so neither
    // offset may be negative.
    void Paste(const Engine::Texture& picture, int left, int top) {
        const auto pixels = picture.Pixels();
        for (int y = 0; y < picture.Height() && top + y < height; ++y) {
            const std::size_t from = static_cast<std::size_t>(y) * picture.Width() * 4;
            const std::size_t to = (static_cast<std::size_t>(top + y) * width + left) * 4;
            // Without this limit a row too wide for the sheet would run on into the start of the
            // next one.
            const int count = std::min(picture.Width(), width - left);
            std::copy_n(pixels.begin() + from, count * 4, rgba.begin() + to);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Lays the same screenshots taken at several sizes side by side in one PNG"};
    std::string out;
    int height = 480, columns = 4;
    std::vector<std::string> folders;
    cli.add_option("--out", out, "The PNG file to write")->required();
    cli.add_option("--height", height, "Height of every picture on the sheet")->check(CLI::Range(16, 2048));
    // The lower bound of 1 matters: the layout below divides by the number of columns.
    cli.add_option("--columns", columns, "Cells side by side")->check(CLI::Range(1, 16));
    cli.add_option("folders", folders, "Folders of screenshots, one per screen size")
        ->required()
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(cli, argc, argv);
    Engine::Log::AddSink(std::make_shared<Engine::StderrLogSink>());

    std::vector<std::string> names;
    // The first folder alone decides which screens appear; files found only in later folders are
    // left out.
    for (const auto& entry : fs::directory_iterator(folders.front()))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    // A directory is listed in no promised order, so sorting keeps the cells in the same place
    // from run to run.
    std::sort(names.begin(), names.end());
    if (names.empty()) {
        Engine::Log::Error("contact sheet: no PNG file in " + folders.front());
        return 1;
    }

    // Every picture of a cell, decoded at the sheet's height.
    Engine::ImageDecodeOptions options;
    options.maxHeight = height;
    // Paste reads the decoded pixels from memory, so the texture has to keep them.
    options.pixels = Engine::TexturePixels::Kept;
    std::vector<std::vector<std::shared_ptr<Engine::Texture>>> cells;
    int cellWidth = 0;
    for (const std::string& name : names) {
        std::vector<std::shared_ptr<Engine::Texture>> cell;
        // Starts one gap short because each picture adds its width and a gap: widths 200 and 300
        // give -12 + 212 + 312 = 512, with a single gap between them.
        int width = -PairGap;
        for (const std::string& folder : folders) {
            // A screen missing from one of the folders, or unreadable there, ends the run before
            // anything is written.
            auto decoded = Engine::ImageDecoder::DecodeFile(fs::path(folder) / name, options);
            if (!decoded) {
                Engine::Log::Error("contact sheet: " + name + " in " + folder + ": " + decoded.ErrorText());
                return 1;
            }
            width += decoded.Value()->Width() + PairGap;
            cell.push_back(std::move(decoded).Value());
        }
        // The widest cell sets the width of every column, so the cells line up whatever their
        // pictures measure.
        cellWidth = std::max(cellWidth, width);
        cells.push_back(std::move(cell));
    }

    // Rounds up, so that a last row partly filled still gets its space: 9 cells in 4 columns make
    // (9 + 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    // One gap leads and one follows each cell. Four columns of cells 512 wide need 40 + 4 * 552 =
    // 2248 pixels.
    Sheet sheet(CellGap + columns * (cellWidth + CellGap), CellGap + rows * (height + CellGap));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int left = CellGap + static_cast<int>(i % columns) * (cellWidth + CellGap);
        const int top = CellGap + static_cast<int>(i / columns) * (height + CellGap);
        for (const auto& picture : cells[i]) {
            // A picture lower than the row is set on the row's bottom line, the spare space
            // staying above it.
            sheet.Paste(*picture, left, top + (height - picture->Height()));
            left += picture->Width() + PairGap;
        }
    }
    if (!Engine::Render::PngWriter::Write(out, sheet.width, sheet.height, sheet.rgba)) return 1;
    Engine::Log::Info("Contact sheet of " + std::to_string(cells.size()) + " screens saved to " + out);
    return 0;
}
