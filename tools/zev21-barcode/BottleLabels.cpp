/*
 * Picks fair wines from the catalogue generated for a seed, draws each one's label with its
 * barcode below, and writes the picture as a PNG named by its EAN. The first failure ends the run
 * with an error and leaves the pictures already written in the folder.
 */
#include "tools/zev21-barcode/BottleLabels.h"

#include <algorithm>
#include <filesystem>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "backend/catalogue/SampleCatalogue.h"
#include "backend/recognition/LabelPicture.h"
#include "sdk/barcode/testing/LabelScene.h"

namespace Tools {

Engine::Result<int> BottleLabels::Write(const std::string& folder, std::uint64_t seed, int wines,
                                        const std::vector<std::string>& alsoEans) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return Engine::Fail("cannot make {}: {}", folder, error.message());
    int written = 0, first = 0;
    for (const auto& wine : Backend::SampleCatalogue::Generate(seed)) {
        if (!wine.InFair() || wine.cover.empty()) continue;
        const bool asked = std::find(alsoEans.begin(), alsoEans.end(), wine.ean) != alsoEans.end();
        // An asked wine met while the quota is filling takes one of its places. With wines = 2,
        // asking for the second wine adds nothing, while asking for the fifth gives three files.
        if (first < wines)
            ++first;
        else if (!asked)
            continue;
        const Backend::LabelDesign design{wine.domaineLibelle, wine.appellation, wine.millesime, wine.couleur,
                                          wine.ean};
        cv::Mat back = Sdk::Barcode::Testing::LabelScene::WithBarcodeBelow(
            Backend::LabelPicture::Draw(design, 600), wine.ean);
        // imwrite expects OpenCV's BGR order; without the swap red and blue would change places.
        cv::cvtColor(back, back, cv::COLOR_RGB2BGR);
        const std::string path = (std::filesystem::path(folder) / (wine.ean + ".png")).string();
        if (!cv::imwrite(path, back)) return Engine::Fail("cannot write {}", path);
        ++written;
    }
    return written;
}

} // namespace Tools
