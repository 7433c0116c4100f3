/*
 * Checks the pictures and videos that the sample wines refer to, first in the generated data, then
 * over HTTP. The first test counts them and checks the video paths. The second starts a backend,
 * generates the catalogue again from the same test seed to learn the paths, and downloads the
 * files of one wine with a video. The bytes are examined as well as the status: a PNG signature
 * for pictures, a decoder for the video.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backend/catalogue/SampleCatalogue.h"
#include "engine/media/VideoSource.h"
#include "tests/backend/TestBackend.h"

using Backend::Testing::TestBackend;

namespace {

TEST(SampleMedia, MostWinesHaveTwoToFourPicturesAndAShareOfTheFairAVideo) {
    const auto wines = Backend::SampleCatalogue::Generate(Backend::Testing::TestSeed);
    const auto pictured = std::count_if(wines.begin(), wines.end(), [](const auto& w) {
        return w.images.size() >= 2 && w.images.size() <= 4;
    });
    // Multiplying before dividing keeps the integer threshold exact enough: 8 / 10 on its own
    // would be 0.
    EXPECT_GT(pictured, static_cast<long>(wines.size()) * 8 / 10);
    for (const auto& wine : wines)
        if (!wine.videos.empty()) {
            EXPECT_TRUE(wine.InFair()) << wine.id;
            // A wine has at most one video, named after its id.
            EXPECT_EQ(wine.videos,
                      std::vector<std::string>{"media/videos/" + std::to_string(wine.id) + ".mp4"});
        }
    const auto filmed =
        std::count_if(wines.begin(), wines.end(), [](const auto& w) { return !w.videos.empty(); });
    EXPECT_GE(filmed, 5);
    EXPECT_LE(filmed, 30) << "each is coded when the catalogue is seeded";
}

TEST(SampleMedia, TheServerServesEachWinesPicturesAndItsVideo) {
    TestBackend backend;
    httplib::Client client = backend.Client();
    const auto wines = Backend::SampleCatalogue::Generate(Backend::Testing::TestSeed);
    const auto filmed =
        std::find_if(wines.begin(), wines.end(), [](const auto& w) { return !w.videos.empty(); });
    // Stops the test before filmed is dereferenced if no wine has a video.
    ASSERT_NE(filmed, wines.end());
    for (const std::string& picture : filmed->images) {
        // Catalogue paths have no leading slash, so one is added for the request.
        auto res = client.Get(("/" + picture).c_str());
        ASSERT_TRUE(res) << picture;
        EXPECT_EQ(res->status, 200) << picture;
        // The eight bytes that open a PNG file.
        EXPECT_EQ(res->body.substr(0, 8), "\x89PNG\r\n\x1a\n") << picture;
    }
    auto video = client.Get(("/" + filmed->videos.front()).c_str());
    ASSERT_TRUE(video);
    EXPECT_EQ(video->status, 200);
    EXPECT_EQ(video->get_header_value("Content-Type"), "video/mp4");
    // A real video: 854 x 480, a few seconds of H.264.
    auto source =
        Engine::Media::VideoSource::OpenBytes(std::make_shared<const std::string>(video->body), false);
    ASSERT_TRUE(source) << source.ErrorText();
    EXPECT_EQ((*source)->Width(), 854);
    EXPECT_EQ((*source)->Height(), 480);
    EXPECT_GE((*source)->Duration(), 2.0);

    const auto silent =
        std::find_if(wines.begin(), wines.end(), [](const auto& w) { return w.videos.empty(); });
    // A wine listed without a video must have none on the server either.
    EXPECT_EQ(client.Get(("/media/videos/" + std::to_string(silent->id) + ".mp4").c_str())->status, 404);
    EXPECT_EQ(client.Get("/media/wines/999999-domaine.png")->status, 404);
}

} // namespace
