// The datasets the build made of the drawn editions, filmed page by page with the virtual camera as a phone
// held over the printed catalogue would see them: every page found under its own name, and each edition told
// apart by its cover's coded marker and by its cover itself.
#include "sdk/ar/camera/VirtualCamera.h"
#include "sdk/ar/targets/DataSet.h"
#include "sdk/ar/tracker/FrameAnalyzer.h"
#include "tests/tools/zev21-catalogue/EditionsFixture.h"
#include "tools/zev21-catalogue/CatalogueEdition.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Catalogue::CatalogueEdition;

const fs::path Drawn = fs::path(ZEV21_BINARY_DIR) / "catalogue";

std::shared_ptr<const Sdk::Ar::DataSet> LoadDataSet(const std::string& name) {
    auto loaded = Sdk::Ar::DataSet::Load(Drawn / (name + ".xml"));
    EXPECT_TRUE(loaded) << loaded.ErrorText();
    return loaded ? std::make_shared<const Sdk::Ar::DataSet>(std::move(*loaded)) : nullptr;
}

// What the tracker sees while a phone comes down over the picture, from 42 to 30 cm in a few frames at 30 per
// second: each trackable once, in the order first seen.
std::vector<Sdk::Ar::Observation> Film(const std::shared_ptr<const Sdk::Ar::DataSet>& dataSet,
                                       const fs::path& picture, int frames = 6) {
    cv::Mat rgb;
    cv::cvtColor(cv::imread(picture.string()), rgb, cv::COLOR_BGR2RGB);
    Sdk::Ar::VirtualShot far, near;
    far.distance = 0.42, far.tilt = 10, far.noise = 2;
    near.distance = 0.30, near.tilt = 5, near.noise = 2;
    Sdk::Ar::VirtualPath path;
    path.Add(0, far).Add(frames / 30.0, near);
    Sdk::Ar::VirtualCamera camera(
        std::vector<Sdk::Ar::VirtualPicture>{{rgb, CatalogueEdition::PrintedWidth, 0}}, path,
        Sdk::Ar::VirtualCamera::Options{});
    Sdk::Ar::FrameAnalyzer analyzer(
        std::make_shared<Sdk::Ar::TargetIndex>(std::vector<std::shared_ptr<const Sdk::Ar::DataSet>>{dataSet}),
        {});
    std::vector<Sdk::Ar::Observation> seen;
    for (int i = 0; i < frames; ++i) {
        auto frame = camera.Grab();
        EXPECT_TRUE(frame) << frame.ErrorText();
        if (!frame) break;
        for (auto& o : analyzer.Analyze(*frame).seen)
            if (std::ranges::none_of(seen, [&](const auto& s) { return s.name == o.name; }))
                seen.push_back(std::move(o));
    }
    return seen;
}

std::vector<std::string> Names(const std::vector<Sdk::Ar::Observation>& seen,
                               Sdk::Ar::Observation::Kind kind) {
    std::vector<std::string> names;
    for (const auto& o : seen)
        if (o.kind == kind) names.push_back(o.name);
    return names;
}

using CatalogueDataSets = Testing::EditionsFixture;

TEST_F(CatalogueDataSets, EveryPageOfEachEditionIsFoundUnderItsName) {
    for (const auto& edition : *editions) {
        SCOPED_TRACE(edition.name);
        const auto dataSet = LoadDataSet(edition.name);
        ASSERT_TRUE(dataSet);
        ASSERT_EQ(dataSet->Targets().size(), static_cast<std::size_t>(edition.PageCount()));
        std::vector<std::string> pictures{edition.CoverName()};
        for (const auto& page : edition.pages) pictures.push_back(page.name);
        for (const auto& name : pictures) {
            EXPECT_TRUE(dataSet->Find(name)) << name << " is no target";
            EXPECT_EQ(Names(Film(dataSet, Drawn / edition.name / (name + ".png")),
                            Sdk::Ar::Observation::Kind::ImageTarget),
                      std::vector<std::string>{name});
        }
    }
}

TEST_F(CatalogueDataSets, EachEditionIsToldApartByItsMarkerAndByItsCover) {
    const auto covers = LoadDataSet(CatalogueEdition::CoversFolder);
    ASSERT_TRUE(covers);
    ASSERT_EQ(covers->Targets().size(), editions->size());
    for (const auto& edition : *editions) {
        SCOPED_TRACE(edition.name);
        const auto seen = Film(covers, Drawn / CatalogueEdition::CoversFolder / (edition.name + ".png"));
        EXPECT_EQ(Names(seen, Sdk::Ar::Observation::Kind::ImageTarget),
                  std::vector<std::string>{edition.name})
            << "the cover is named after the catalogue it selects";
        EXPECT_EQ(Names(seen, Sdk::Ar::Observation::Kind::CodedMarker),
                  std::vector<std::string>{Sdk::Ar::Observation::MarkerName(edition.markerId)});
    }
    // A wine page is no cover and carries no marker.
    EXPECT_TRUE(Film(covers, Drawn / "national" / "national-p05.png").empty());
}

} // namespace
