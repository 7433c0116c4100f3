#pragma once
#include "sdk/ar/camera/CameraIntrinsics.h"
#include "sdk/ar/camera/VirtualPicture.h"
#include "sdk/ar/targets/DataSet.h"
#include "sdk/ar/targets/TargetIndex.h"
#include "sdk/ar/targets/TargetTrainer.h"
#include "tools/zev21-dataset/CataloguePages.h"

#include <filesystem>
#include <memory>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

// What the AR tests film and look for: the sample catalogue's pages as a dataset of image targets (made
// once a process; training the pages takes about a second), and opencv-doc's photographs.
class ArCorpus {
public:
    static constexpr int PageCount = 40;

    static const ArCorpus& Get() {
        static const ArCorpus corpus;
        return corpus;
    }

    const std::vector<Sdk::Ar::VirtualPicture>& Pages() const { return _pages; }
    const Sdk::Ar::VirtualPicture& Page(int number) const {
        return _pages[static_cast<std::size_t>(number - 1)];
    }
    std::shared_ptr<const Sdk::Ar::DataSet> PageDataSet() const { return _pageSet; }
    std::shared_ptr<const Sdk::Ar::TargetIndex> Index() const { return _index; }

    static std::string PageName(int number) { return Tools::CataloguePages::TargetName(number); }
    static Sdk::Ar::CameraIntrinsics Lens(int width = 640, int height = 480) {
        return Sdk::Ar::CameraIntrinsics::FromFieldOfView(width, height, 60);
    }

    // The path of one of opencv-doc's sample pictures (the test fails when the package is missing).
    static std::string Photo(const std::string& file) {
        for (const char* folder :
             {"/usr/share/doc/opencv-doc/examples/data", "/usr/share/opencv4/samples/data"}) {
            const auto path = std::filesystem::path(folder) / file;
            if (std::filesystem::exists(path)) return path.string();
        }
        throw std::runtime_error("opencv-doc's " + file + " is missing (scripts/setup installs it)");
    }
    static cv::Mat PhotoRgb(const std::string& file) {
        cv::Mat rgb;
        cv::cvtColor(cv::imread(Photo(file), cv::IMREAD_COLOR), rgb, cv::COLOR_BGR2RGB);
        return rgb;
    }
    static Sdk::Ar::ImageTarget Train(const std::string& name, const cv::Mat& picture, double width) {
        auto features = Sdk::Ar::TargetTrainer::Train(picture);
        if (!features) throw std::runtime_error(name + ": " + features.ErrorText());
        return {name, width, Sdk::Ar::TargetKind::Page, std::move(*features)};
    }

private:
    ArCorpus() {
        // One core, as the figures are given for one, and the parallel tests leave the others to their peers.
        cv::setNumThreads(1);
        std::vector<Sdk::Ar::ImageTarget> targets;
        for (int number = 1; number <= PageCount; ++number) {
            _pages.push_back({Tools::CataloguePages::Page(number), Tools::CataloguePages::PrintedWidth, 0});
            targets.push_back(
                Train(PageName(number), _pages.back().rgb, Tools::CataloguePages::PrintedWidth));
        }
        _pageSet = std::make_shared<Sdk::Ar::DataSet>(std::move(targets));
        _index = std::make_shared<Sdk::Ar::TargetIndex>(
            std::vector<std::shared_ptr<const Sdk::Ar::DataSet>>{_pageSet});
    }

    std::vector<Sdk::Ar::VirtualPicture> _pages;
    std::shared_ptr<const Sdk::Ar::DataSet> _pageSet;
    std::shared_ptr<const Sdk::Ar::TargetIndex> _index;
};

} // namespace Testing
