#pragma once
// The barcode corpus: the sample catalogue's fair wines, each as its label over its EAN-13 sticker on a
// bottle, photographed at a seeded pose (turned up to 40°, tipped, rolled) with blur, low light and noise.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "backend/catalogue/SampleCatalogue.h"
#include "backend/recognition/LabelPicture.h"
#include "sdk/barcode/testing/LabelScene.h"

namespace Bench {

struct CorpusFrame {
    std::string ean;
    cv::Mat rgb; // 1280x720
};

class BarcodeCorpus {
public:
    static constexpr int FrameCount = 600;

    BarcodeCorpus() {
        for (const auto& wine : Backend::SampleCatalogue::Generate(21))
            if (wine.InFair()) _wines.push_back(wine);
    }

    // Frame i of the corpus; the same frame for the same i on every run.
    CorpusFrame Frame(int i) const {
        const auto& wine = _wines[std::size_t(i) % _wines.size()];
        Backend::LabelDesign design{wine.domaineLibelle, wine.appellation, wine.millesime, wine.couleur,
                                    wine.ean};
        cv::Mat picture = Sdk::Barcode::Testing::LabelScene::WithBarcodeBelow(
            Backend::LabelPicture::Draw(design, 300), wine.ean);
        // Neighbouring seeds of OpenCV's generator start alike: each frame's seed is mixed first.
        std::uint64_t seed = (std::uint64_t(i) + 1) * 0x9E3779B97F4A7C15ull;
        cv::RNG rng(seed ^ (seed >> 31));
        Sdk::Barcode::Testing::ScenePose pose;
        // The sticker framed by the scanner's overlay: a third to two thirds of the frame's width, near the
        // middle.
        pose.heightInFrame = rng.uniform(1.4, 2.6);
        double stickerCentre = 1.0 - (picture.rows - 500) / 2.0 / picture.rows;
        pose.centreY = 0.5 - (stickerCentre - 0.5) * pose.heightInFrame + rng.uniform(-0.05, 0.05);
        pose.centreX = 0.5 + rng.uniform(-0.08, 0.08);
        pose.yawDegrees = rng.uniform(-40.0, 40.0);
        pose.pitchDegrees = rng.uniform(-20.0, 20.0);
        pose.rollDegrees = rng.uniform(-15.0, 15.0);
        pose.cylinderRadius = rng.uniform(0.3, 0.5);
        Sdk::Barcode::Testing::PhotoFaults faults{rng.uniform(0.0, 2.0), rng.uniform(0.25, 1.0),
                                                  rng.uniform(0.0, 10.0)};
        return {wine.ean, Sdk::Barcode::Testing::LabelScene::Render(picture, pose, faults, {1280, 720},
                                                                    std::uint64_t(i) + 1)};
    }

private:
    std::vector<Backend::SampleWine> _wines;
};

} // namespace Bench
