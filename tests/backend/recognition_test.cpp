/*
 * Tests label recognition at two levels: the HTTP service, queried with JPEG pictures, and the
 * index and label commands called directly. Most pictures are drawn from sample wines by the
 * backend's own LabelPicture, so the right answer is known for each. Service answers are reduced
 * to a target name by TargetOf, then examined for corners and metadata. Labels added through
 * LabelCommands go into the data folder of the running backend, which has to find them without a
 * restart.
 */
#include "backend/admin/LabelCommands.h"
#include "backend/catalogue/SampleCatalogue.h"
#include "backend/recognition/LabelDatabase.h"
#include "backend/recognition/LabelIndex.h"
#include "backend/recognition/LabelPicture.h"
#include "engine/json/JsonDocument.h"
#include "sdk/barcode/testing/LabelScene.h"
#include "tests/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <fstream>
#include <set>

namespace {

using Backend::Testing::TestBackend;

// A label seen frontally, filling most of a 640x360 frame over a plain table, as the app sends it.
std::string FrontalJpeg(const Backend::LabelDesign& design) {
    cv::Mat frame(360, 640, CV_8UC3, cv::Scalar(90, 110, 100));
    // A width of 180 gives a label 300 high, the size the corner tests count on.
    cv::Mat label = Backend::LabelPicture::Draw(design, 180);
    // Centres the label: (640 - 180) / 2 = 230 and (360 - 300) / 2 = 30.
    label.copyTo(frame(cv::Rect(230, 30, label.cols, label.rows)));
    cv::Mat bgr;
    // The label is drawn in RGB order and imencode takes BGR, so without this step red and blue
    // would be swapped in the picture sent.
    cv::cvtColor(frame, bgr, cv::COLOR_RGB2BGR);
    std::vector<unsigned char> jpeg;
    cv::imencode(".jpg", bgr, jpeg, {cv::IMWRITE_JPEG_QUALITY, 85});
    return std::string(jpeg.begin(), jpeg.end());
}

// The labels of the fair's wines that have a bottle picture, as the backend draws them.
std::vector<Backend::LabelDesign> SampleLabels(std::uint64_t seed) {
    std::vector<Backend::LabelDesign> labels;
    // Keeps the order of the catalogue, so for a given seed an index names the same label in each
    // test.
    for (const auto& w : Backend::SampleCatalogue::Generate(seed))
        if (w.InFair() && !w.cover.empty())
            labels.push_back({w.domaineLibelle, w.appellation, w.millesime, w.couleur, w.ean});
    return labels;
}

// Generates the whole catalogue anew on each call; at() throws for an index past the last label.
Backend::LabelDesign SampleLabel(std::uint64_t seed, std::size_t index) {
    return SampleLabels(seed).at(index);
}

// Gives three kinds of answer: "!" when the request failed or was not a 200, an empty text when
// the service found nothing, and otherwise the target's name. An error therefore cannot pass for
// "no match".
std::string TargetOf(const httplib::Result& res) {
    if (!res || res->status != 200) return "!";
    auto answer = Engine::Json::JsonDocument::Parse(res->body);
    return answer["result"].IsNull() ? "" : answer["result"]["targetName"].GetString();
}

class RecognitionService : public ::testing::Test {
protected:
    httplib::Result Query(const std::string& body) {
        auto client = backend.Client();
        // The first query draws and indexes every sample label: seconds, and many more under the sanitizers.
        client.set_read_timeout(120, 0);
        return client.Post("/api/recognition/query", backend.ApiKey(), body, "image/jpeg");
    }
    TestBackend backend{false};
};

TEST_F(RecognitionService, FindsASampleLabelFromAFrontalPictureAndSaysWhereItIs) {
    auto design = SampleLabel(Backend::Testing::TestSeed, 0);
    auto res = Query(FrontalJpeg(design));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(TargetOf(res), design.TargetName());
    auto answer = Engine::Json::JsonDocument::Parse(res->body);
    // The metadata has to be there and empty; a missing field would give the fallback text.
    EXPECT_EQ(answer["result"]["metadata"].GetString("absent"), "");
    // FrontalJpeg pastes the label, 180x300, at (230, 30) of the 640x360 picture sent.
    const double drawn[] = {230, 30, 410, 30, 410, 330, 230, 330};
    // Four x, y pairs, clockwise from the top left corner of the label.
    std::vector<double> corners;
    for (auto c : answer["result"]["corners"].Items()) corners.push_back(c.GetDouble());
    // Checked first because the loop below indexes eight values.
    ASSERT_EQ(corners.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) EXPECT_NEAR(corners[k], drawn[k], 3) << "coordinate " << k;
}

TEST_F(RecognitionService, CornersAreInThePixelsOfTheQueryPictureEvenWhenItIsBroughtDown) {
    // Twice the size of FrontalJpeg's picture, past the size the matcher works at.
    auto design = SampleLabel(Backend::Testing::TestSeed, 1);
    auto sent = FrontalJpeg(design);
    cv::Mat small = cv::imdecode(std::vector<unsigned char>(sent.begin(), sent.end()), cv::IMREAD_COLOR),
            large;
    // Doubling the picture doubles the expected corners, for example (230, 30) to (460, 60), and
    // the tolerance grows with it from 3 to 6 pixels.
    cv::resize(small, large, {1280, 720}, 0, 0, cv::INTER_CUBIC);
    std::vector<unsigned char> jpeg;
    cv::imencode(".jpg", large, jpeg, {cv::IMWRITE_JPEG_QUALITY, 90});
    auto res = Query(std::string(jpeg.begin(), jpeg.end()));
    ASSERT_EQ(TargetOf(res), design.TargetName());
    auto answer = Engine::Json::JsonDocument::Parse(res->body);
    const double drawn[] = {460, 60, 820, 60, 820, 660, 460, 660};
    std::size_t k = 0;
    for (auto c : answer["result"]["corners"].Items()) EXPECT_NEAR(c.GetDouble(), drawn[k++], 6) << k;
    // Makes sure the loop really compared eight numbers, since an answer without corners would
    // pass through it untested.
    EXPECT_EQ(k, 8u);
}

// The scan tour points the camera at this sample wine: its label (a castle in cream on navy) looks like two
// other wines' labels, so its answer lists their wines for the shopper to choose.
TEST_F(RecognitionService, ASampleLabelWithLookAlikesAnswersTheirWines) {
    auto design = SampleLabel(Backend::Testing::TestSeed, 85);
    // Pins the wine behind index 85, so a change in the generated catalogue shows up here and not
    // as a puzzling mismatch further on.
    ASSERT_EQ(design.ean, "3330137139722");
    auto res = Query(FrontalJpeg(design));
    EXPECT_EQ(TargetOf(res), design.TargetName());
    // The metadata is a string that itself holds JSON, so the answer is parsed first and then the
    // text inside it.
    auto metadata = Engine::Json::JsonDocument::Parse(
        Engine::Json::JsonDocument::Parse(res->body)["result"]["metadata"].GetString());
    std::vector<std::string> eans;
    for (auto ean : metadata.Root()["similarTarget"].Items()) eans.push_back(ean.GetString());
    ASSERT_GE(eans.size(), 2u);
    // The recognised wine comes first, ahead of its look-alikes.
    EXPECT_EQ(eans.front(), design.ean);
    // The others are sample wines with labels of their own.
    std::set<std::string> sample;
    for (const auto& label : SampleLabels(Backend::Testing::TestSeed)) sample.insert(label.ean);
    for (const auto& ean : eans) EXPECT_TRUE(sample.count(ean)) << ean;
}

// The picture has a strong shape but no label. The expected empty text also requires a 200 with a
// null result, as TargetOf gives "!" for anything else.
TEST_F(RecognitionService, AnswersNothingForAPictureWithoutALabel) {
    cv::Mat plain(360, 640, CV_8UC3, cv::Scalar(30, 60, 90));
    cv::circle(plain, {320, 180}, 90, cv::Scalar(200, 200, 40), cv::FILLED);
    std::vector<unsigned char> jpeg;
    cv::imencode(".jpg", plain, jpeg);
    EXPECT_EQ(TargetOf(Query(std::string(jpeg.begin(), jpeg.end()))), "");
}

TEST_F(RecognitionService, RefusesWhatIsNotAQueryPicture) {
    // A picture of 9000 by 4 pixels makes a small file, so it is the length of its side that gets
    // it refused and not its weight in bytes.
    cv::Mat tall(9000, 4, CV_8UC1, cv::Scalar(0));
    std::vector<unsigned char> png;
    cv::imencode(".png", tall, png);
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // What cannot be read as a picture gets a 400, the 5 MiB body a 413. The cut JPEG keeps its
    // first 300 bytes, so it starts like a real one but cannot be decoded whole.
    for (const auto& c :
         std::vector<Case>{{"empty", "", 400},
                           {"text", "this is not a picture", 400},
                           {"cut JPEG", FrontalJpeg(SampleLabel(21, 1)).substr(0, 300), 400},
                           {"sides past the decoder's limit", std::string(png.begin(), png.end()), 400},
                           {"megabytes", std::string(5u << 20, 'x'), 413}}) {
        auto res = Query(c.body);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what;
        EXPECT_NE(res->body.find("error"), std::string::npos) << c.what;
    }
}

// Sends a picture that would be recognised, once without a key and once with a wrong one, so the
// key alone explains the 401.
TEST_F(RecognitionService, IsBehindTheAppsKey) {
    auto client = backend.Client();
    for (const httplib::Headers& headers : {httplib::Headers{}, httplib::Headers{{"X-API-KEY", "wrong"}}}) {
        auto res =
            client.Post("/api/recognition/query", headers, FrontalJpeg(SampleLabel(21, 0)), "image/jpeg");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 401);
    }
}

TEST_F(RecognitionService, AnAddedLabelIsFoundByTheNextQuery) {
    Backend::LabelDesign design{"Domaine des Essais", "Côtes de Test", "2020", "Rouge", "3000000000007"};
    auto before = FrontalJpeg(design);
    // This query finds nothing, and it also makes the service build its index before the label is
    // added. The later match therefore shows that a running service takes in new labels.
    EXPECT_EQ(TargetOf(Query(before)), "");
    auto file = backend.DataDir() + "/Etiquette essai.png";
    cv::Mat bgr;
    // Drawn at 300 wide while the query shows it at 180, so the match does not rest on identical
    // pixels.
    cv::cvtColor(Backend::LabelPicture::Draw(design, 300), bgr, cv::COLOR_RGB2BGR);
    ASSERT_TRUE(cv::imwrite(file, bgr));
    auto added = Backend::LabelCommands::Add(backend.DataDir(), file, "3000000000007", {"4006381333931"});
    ASSERT_TRUE(added) << added.ErrorText();
    // The target is named after the EAN and the file: "Etiquette essai.png" becomes
    // etiquette-essai, in lower case with a hyphen for the space.
    EXPECT_EQ(*added, "3000000000007_etiquette-essai");
    auto res = Query(before);
    EXPECT_EQ(TargetOf(res), "3000000000007_etiquette-essai");
    // Only the other wine was passed as similar, yet the metadata lists the label's own EAN too,
    // in first place.
    auto answer = Engine::Json::JsonDocument::Parse(res->body);
    EXPECT_EQ(answer["result"]["metadata"].GetString(),
              R"({"similarTarget":["3000000000007","4006381333931"]})");
}

TEST_F(RecognitionService, ASetOfLabelsAlikeAddedWithoutAnEanAnswersTheirWines) {
    Backend::LabelDesign design{"Clos des Jumeaux", "Côtes de Test", "2021", "Blanc", "3000000000014"};
    auto file = backend.DataDir() + "/jumeaux.png";
    cv::Mat bgr;
    cv::cvtColor(Backend::LabelPicture::Draw(design, 300), bgr, cv::COLOR_RGB2BGR);
    ASSERT_TRUE(cv::imwrite(file, bgr));
    // With no EAN of its own, the label takes the first of the similar ones for its name, and the
    // metadata keeps the list as given.
    auto added = Backend::LabelCommands::Add(backend.DataDir(), file, "", {"3000000000014", "4006381333931"});
    ASSERT_TRUE(added) << added.ErrorText();
    EXPECT_EQ(*added, "3000000000014_jumeaux");
    auto res = Query(FrontalJpeg(design));
    EXPECT_EQ(TargetOf(res), "3000000000014_jumeaux");
    EXPECT_EQ(Engine::Json::JsonDocument::Parse(res->body)["result"]["metadata"].GetString(),
              R"({"similarTarget":["3000000000014","4006381333931"]})");
}

TEST(LabelCommands, RefusesBadEansAndPictures) {
    auto dir = std::filesystem::temp_directory_path() / "zev21-label-commands";
    std::filesystem::create_directories(dir);
    auto text = (dir / "notes.png").string();
    std::ofstream(text) << "not a picture";
    struct Case {
        const char* what;
        std::string picture, ean;
        std::vector<std::string> similar;
    };
    // In 3000000000008 the check digit is wrong: the weighted sum of the first twelve digits is 3,
    // which calls for 7. The "short" case has twelve digits, one fewer than an EAN-13.
    for (const auto& c : std::vector<Case>{{"no EAN at all", text, "", {}},
                                           {"check digit", text, "3000000000008", {}},
                                           {"short", text, "300000000000", {}},
                                           {"similar", text, "3000000000007", {"12"}},
                                           {"missing file", (dir / "none.png").string(), "3000000000007", {}},
                                           {"not a picture", text, "3000000000007", {}}}) {
        auto added = Backend::LabelCommands::Add(dir.string(), c.picture, c.ean, c.similar);
        EXPECT_FALSE(added) << c.what;
    }
    std::filesystem::remove_all(dir);
}

// A label on its bottle in a 1280x720 camera frame, scaled down to 640x360 as the app sends it.
cv::Mat BottlePhoto(const Backend::LabelDesign& design, double heightInFrame, double yawDegrees) {
    // Fields of the pose that are not named here keep their defaults. The label is bent around a
    // cylinder, as on a bottle.
    Sdk::Barcode::Testing::ScenePose pose{
        .heightInFrame = heightInFrame, .yawDegrees = yawDegrees, .cylinderRadius = 0.4};
    cv::Mat frame = Sdk::Barcode::Testing::LabelScene::Render(
        Backend::LabelPicture::Draw(design, 360), pose, {.blurSigma = 0.6, .light = 0.8, .noiseSigma = 3});
    cv::Mat sent;
    // INTER_AREA averages the pixels it merges, which suits scaling down and avoids jagged edges
    // in the lettering.
    cv::resize(frame, sent, {640, 360}, 0, 0, cv::INTER_AREA);
    return sent;
}

TEST(LabelIndex, FindsItsLabelsOnBottlesAndNotLabelsWithTheSameWords) {
    Backend::LabelIndex index;
    std::vector<Backend::LabelDesign> labels;
    for (std::size_t i = 0; i < 24; ++i) labels.push_back(SampleLabel(21, i));
    for (const auto& design : labels)
        index.Add({design.TargetName(), ""},
                  Backend::LabelPicture::Draw(design, Backend::LabelDatabase::LabelWidth));
    // Called after the last label is added and before the first search.
    index.Build();
    EXPECT_EQ(index.Size(), labels.size());
    // The same estate, appellation and vintage as an indexed label, another EAN: its own colours and
    // drawings.
    auto sameWords = labels[0];
    sameWords.ean = "3000000000007";
    struct Case {
        const char* what;
        Backend::LabelDesign design;
        double height, yaw;
        std::string found;
    };
    // An empty name means that no label may be found. The first four cases keep the matcher able
    // to see small and turned labels, the last three keep it from accepting a label on its words
    // alone.
    for (const auto& c : std::vector<Case>{
             {"frontal", labels[0], 0.8, 0, labels[0].TargetName()},
             {"frontal, another", labels[1], 0.8, 0, labels[1].TargetName()},
             {"turned, half size", labels[2], 0.4, 30, labels[2].TargetName()},
             {"turned the other way", labels[3], 0.4, -30, labels[3].TargetName()},
             {"same words, frontal", sameWords, 0.8, 0, ""},
             {"same words, turned", sameWords, 0.5, 20, ""},
             {"same words, turned and far", sameWords, 0.4, -30, ""},
         }) {
        auto found = index.Find(BottlePhoto(c.design, c.height, c.yaw));
        EXPECT_EQ(found ? found->target.name : "", c.found) << c.what;
    }
}

// A repeated EAN is dropped and the first order kept. Without metadata the EAN is read from the
// target's name, up to the underscore; with metadata the list there counts and the name "x" plays
// no part.
TEST(LabelTarget, SimilarMetadataListsEachWineOnce) {
    EXPECT_EQ(Backend::LabelTarget::SimilarMetadata({"A", "B", "A"}), R"({"similarTarget":["A","B"]})");
    Backend::LabelTarget plain{"4006381333931_domaine", ""};
    EXPECT_EQ(plain.Eans(), std::vector<std::string>{"4006381333931"});
    Backend::LabelTarget set{"x", R"({"similarTarget":["1","2"]})"};
    EXPECT_EQ(set.Eans(), (std::vector<std::string>{"1", "2"}));
}

// Building without labels has to work, and searching then gives no result for a real picture as
// well as for an empty one.
TEST(LabelIndex, AnEmptyIndexFindsNothing) {
    Backend::LabelIndex index;
    index.Build();
    cv::Mat picture = Backend::LabelPicture::Draw(SampleLabel(21, 0), 200);
    EXPECT_FALSE(index.Find(picture).has_value());
    EXPECT_FALSE(index.Find(cv::Mat()).has_value());
}

} // namespace
