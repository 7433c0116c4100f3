#pragma once
// The barcode corpus: the sample catalogue's fair wines, each as its label over its EAN-13 sticker on a
// bottle, photographed at a seeded pose (turned up to 40°, tipped, rolled) with blur, low light and noise;
// and frames with no code at all, of the kinds a scanner pointed anywhere sees.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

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
        // Neighbouring seeds of OpenCV's generator start alike: each frame's seed is mixed first.
        std::uint64_t seed = (std::uint64_t(i) + 1) * 0x9E3779B97F4A7C15ull;
        cv::RNG rng(seed ^ (seed >> 31));
        Sdk::Barcode::Testing::ScenePose pose;
        // The sticker framed by the scanner's overlay: a third to two thirds of the frame's width, near the
        // middle.
        pose.heightInFrame = rng.uniform(1.4, 2.6);
        pose.centreY = 0.5 + rng.uniform(-0.05, 0.05);
        pose.centreX = 0.5 + rng.uniform(-0.08, 0.08);
        pose.yawDegrees = rng.uniform(-40.0, 40.0);
        pose.pitchDegrees = rng.uniform(-20.0, 20.0);
        pose.rollDegrees = rng.uniform(-15.0, 15.0);
        pose.cylinderRadius = rng.uniform(0.3, 0.5);
        Sdk::Barcode::Testing::PhotoFaults faults{rng.uniform(0.0, 2.0), rng.uniform(0.25, 1.0),
                                                  rng.uniform(0.0, 10.0)};
        return Photograph(i, pose, faults, std::uint64_t(i) + 1);
    }

    // Frame i of those with no code of one kind: "flat" (a plain wall), "noisy" (a dim one, the sensor's
    // noise in full), "clutter" (shapes and edges), "label" (a bottle's front label, filling the frame,
    // turned and curved), "text" (a printed page of small type, tilted).
    cv::Mat NoCodeFrame(std::string_view kind, int i) const {
        using Sdk::Barcode::Testing::LabelScene;
        const cv::Size size(1280, 720);
        const auto seed = std::uint64_t(i) + 1;
        cv::RNG rng(seed * 0x9E3779B97F4A7C15ull);
        if (kind == "flat" || kind == "noisy") {
            const bool noisy = kind == "noisy";
            cv::Mat grey(size, CV_32FC3, cv::Scalar::all(noisy ? 60 : 150 + i % 5 * 15));
            cv::Mat noise(size, CV_32FC3);
            rng.fill(noise, cv::RNG::NORMAL, 0, noisy ? 12 : 2);
            cv::Mat frame;
            cv::Mat(grey + noise).convertTo(frame, CV_8UC3);
            return frame;
        }
        if (kind == "clutter")
            return LabelScene::Render({}, {}, {.blurSigma = 0.8, .noiseSigma = 4}, size, seed);
        if (kind == "label") {
            Sdk::Barcode::Testing::ScenePose pose{
                .heightInFrame = 0.9, .yawDegrees = (i % 7 - 3) * 10.0, .cylinderRadius = 0.4};
            return LabelScene::Render(Label(_wines[std::size_t(i) % _wines.size()]), pose,
                                      {.blurSigma = 0.8, .light = 0.7, .noiseSigma = 4}, size, seed);
        }
        Sdk::Barcode::Testing::ScenePose pose{.heightInFrame = 1.2,
                                              .yawDegrees = rng.uniform(-20.0, 20.0),
                                              .rollDegrees = rng.uniform(-8.0, 8.0)};
        return LabelScene::Render(Page(rng), pose, {.blurSigma = 0.7, .light = 0.8, .noiseSigma = 3}, size,
                                  seed);
    }

private:
    // The back of wine w's bottle, its label over its barcode sticker, at a pose whose centreY is where the
    // sticker's centre is (the scanner's overlay frames the sticker, not the label).
    CorpusFrame Photograph(int w, Sdk::Barcode::Testing::ScenePose pose,
                           const Sdk::Barcode::Testing::PhotoFaults& faults, std::uint64_t seed) const {
        const auto& wine = _wines[std::size_t(w) % _wines.size()];
        cv::Mat picture = Sdk::Barcode::Testing::LabelScene::WithBarcodeBelow(Label(wine), wine.ean);
        const double stickerCentre = 1.0 - (picture.rows - 500) / 2.0 / picture.rows;
        pose.centreY = 0.5 - (stickerCentre - 0.5) * pose.heightInFrame + (pose.centreY - 0.5);
        return {wine.ean,
                Sdk::Barcode::Testing::LabelScene::Render(picture, pose, faults, {1280, 720}, seed)};
    }

    static cv::Mat Label(const Backend::SampleWine& wine) {
        return Backend::LabelPicture::Draw(
            {wine.domaineLibelle, wine.appellation, wine.millesime, wine.couleur, wine.ean}, 300);
    }

    // A page of a catalogue: columns of lines of words, some bold, some in capitals, and prices.
    static cv::Mat Page(cv::RNG& rng) {
        cv::Mat page(1000, 760, CV_8UC3, cv::Scalar(245, 242, 236));
        const char* words[] = {"domaine", "CHATEAU",  "rouge",  "blanc",    "2019",     "AOC",
                               "cuvee",   "vieilles", "vignes", "12,50",    "Bordeaux", "gras",
                               "tanins",  "fruit",    "EUR",    "millesime"};
        for (int column = 0; column < 2; ++column)
            for (int y = 40; y < page.rows - 20; y += 22) {
                int x = 30 + column * 370;
                while (x < 340 + column * 370) {
                    std::string word = words[rng.uniform(0, 16)];
                    const int thickness = rng.uniform(0, 5) == 0 ? 2 : 1;
                    const double scale = thickness == 2 ? 0.62 : 0.55;
                    int baseline = 0;
                    int width =
                        cv::getTextSize(word, cv::FONT_HERSHEY_SIMPLEX, scale, thickness, &baseline).width;
                    cv::putText(page, word, {x, y}, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(25, 25, 30),
                                thickness, cv::LINE_AA);
                    x += width + 9;
                }
            }
        return page;
    }

    std::vector<Backend::SampleWine> _wines;
};

} // namespace Bench
