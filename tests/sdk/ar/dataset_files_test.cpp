// Datasets on disk: what is written is read back, and every kind of broken pair is refused with its reason.
#include "sdk/ar/targets/DataSet.h"
#include "sdk/ar/targets/DataSetXml.h"
#include "sdk/ar/targets/FeatureFile.h"
#include "sdk/ar/targets/TargetTrainer.h"
#include "tests/sdk/ar/ArCorpus.h"
#include "tests/support/engine/TempFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using Testing::ArCorpus;

// Binary mode keeps line ends and other bytes as they are on every platform. A file that cannot be
// opened reads as an empty string.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary, so the file is closed when the statement ends and the bytes can be
// read back straight away. Earlier content is replaced, not added to.
void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class DataSetFiles : public testing::Test {
protected:
    // Saves the first two catalogue pages as the pair pages.xml and pages.dat. If that fails, the
    // fatal assertion keeps the test body from running on a folder without a dataset.
    void SetUp() override {
        const ArCorpus& corpus = ArCorpus::Get();
        Sdk::Ar::DataSet two({corpus.PageDataSet()->Targets()[0], corpus.PageDataSet()->Targets()[1]});
        ASSERT_TRUE(two.Save(_folder / "pages")) << "save";
    }
    Testing::TempFolder _folder;
};

TEST_F(DataSetFiles, WhatIsSavedLoadsBackTheSame) {
    auto loaded = Sdk::Ar::DataSet::Load(_folder / "pages.xml");
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    const auto& original = ArCorpus::Get().PageDataSet()->Targets();
    ASSERT_EQ(loaded->Targets().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& a = loaded->Targets()[i];
        const auto& b = original[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_DOUBLE_EQ(a.width, b.width);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.features.width, b.features.width);
        // Fatal, because the lines below index the keypoints and compare matrices, which needs
        // equal sizes.
        ASSERT_EQ(a.features.Count(), b.features.Count());
        EXPECT_EQ(a.features.keypoints[5].pt, b.features.keypoints[5].pt);
        // The Hamming norm counts the bits that differ, so 0 means the descriptors are identical.
        EXPECT_EQ(cv::norm(a.features.descriptors, b.features.descriptors, cv::NORM_HAMMING), 0);
        ASSERT_EQ(a.features.look.size(), b.features.look.size());
        // The largest single difference; 0 means every value is the same.
        EXPECT_EQ(cv::norm(a.features.look, b.features.look, cv::NORM_INF), 0);
    }
    // The name without its extension names the pair as well.
    EXPECT_TRUE(Sdk::Ar::DataSet::Load(_folder / "pages"));
}

// One way of spoiling a good pair, and the words the refusal must contain.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> apply;
    const char* reason; // a part of the error text
};

// Takes its SetUp() from DataSetFiles, so each case damages a freshly saved pair in its own folder
// and no case sees another's damage.
class DataSetDamage : public DataSetFiles, public testing::WithParamInterface<Damage> {};

TEST_P(DataSetDamage, IsRefusedWithItsReason) {
    GetParam().apply(_folder.Path());
    auto loaded = Sdk::Ar::DataSet::Load(_folder / "pages.xml");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.ErrorText().find(GetParam().reason), std::string::npos) << loaded.ErrorText();
}

// Works on the whole file in memory, so a change may shorten the content as well as alter it.
void Edit(const std::filesystem::path& file, const std::function<void(std::string&)>& change) {
    std::string bytes = Read(file);
    change(bytes);
    Write(file, bytes);
}

// The reasons have to stay distinct. An empty file is too short, while 64 foreign bytes are long
// enough to be called not a feature file. A newer version must be named as such and not end as a
// checksum error.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetDamage,
    testing::Values(
        Damage{"NoXml", [](const auto& f) { std::filesystem::remove(f / "pages.xml"); },
               "pages.xml: missing"},
        Damage{"NoDat", [](const auto& f) { std::filesystem::remove(f / "pages.dat"); },
               "pages.dat: missing"},
        Damage{"TruncatedDat",
               [](const auto& f) { Edit(f / "pages.dat", [](std::string& b) { b.resize(b.size() / 2); }); },
               "checksum"},
        Damage{"AlteredDat",
               [](const auto& f) { Edit(f / "pages.dat", [](std::string& b) { b[b.size() / 3] ^= 0x10; }); },
               "checksum"},
        Damage{"EmptyDat", [](const auto& f) { Write(f / "pages.dat", ""); }, "too short"},
        Damage{"ForeignDat", [](const auto& f) { Write(f / "pages.dat", std::string(64, 'x')); },
               "not a feature file"},
        Damage{"NewerDat",
               [](const auto& f) {
                   // The version is kept at byte 4. Adding one to the version this code writes
                   // gives 3, the number expected in the error text.
                   Edit(f / "pages.dat", [](std::string& b) { b[4] = Sdk::Ar::FeatureFile::Version + 1; });
               },
               "feature file version 3"},
        Damage{"NewerXml",
               [](const auto& f) {
                   // Old and new text are both 12 characters, so the rest of the file keeps its
                   // place. If the text were not found, replace() would throw and the case would
                   // fail instead of passing on an undamaged file.
                   Edit(f / "pages.xml",
                        [](std::string& b) { b.replace(b.find("version=\"1\">"), 12, "version=\"2\">"); });
               },
               "dataset version 2"},
        Damage{"TruncatedXml",
               [](const auto& f) { Edit(f / "pages.xml", [](std::string& b) { b.resize(b.size() - 12); }); },
               "missing"},
        Damage{"RenamedTarget",
               [](const auto& f) {
                   // Only the name in the XML changes, and both files stay well formed. The
                   // mismatch can be noticed only by comparing the two.
                   Edit(f / "pages.xml",
                        [](std::string& b) { b.replace(b.find("catalogue_p02"), 13, "catalogue_p99"); });
               },
               "do not belong together"},
        Damage{"OtherDataSetsFeatures",
               [](const auto& f) {
                   // The third page's features come from a proper Save(), so the copied file is
                   // sound in itself and just does not match the two pages in the XML.
                   Sdk::Ar::DataSet one({ArCorpus::Get().PageDataSet()->Targets()[2]});
                   ASSERT_TRUE(one.Save(f / "other"));
                   std::filesystem::copy_file(f / "other.dat", f / "pages.dat",
                                              std::filesystem::copy_options::overwrite_existing);
               },
               "do not belong together"},
        Damage{"BadWidth",
               [](const auto& f) {
                   // Two spaces after the shorter value make up the 12 characters replaced, so
                   // only the width changes, here that of the first target in the file.
                   Edit(f / "pages.xml",
                        [](std::string& b) { b.replace(b.find("width=\"0.21\""), 12, "width=\"-1\"  "); });
               },
               "not a positive number"}),
    [](const testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST(DataSetXmlText, NamesWithMarkupCharactersComeBackWhole) {
    // The name holds an ampersand, quotes and angle brackets, which would break the XML or cut the
    // name short if they were written as they are.
    const std::vector<Sdk::Ar::DataSetXml::Entry> entries{
        {"Vins & \"crus\" <p01>", 0.2, Sdk::Ar::TargetKind::Cover}};
    auto read = Sdk::Ar::DataSetXml::Read(Sdk::Ar::DataSetXml::Write(entries));
    ASSERT_TRUE(read) << read.ErrorText();
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].name, entries[0].name);
    EXPECT_EQ((*read)[0].kind, Sdk::Ar::TargetKind::Cover);
}

TEST(TargetTraining, APictureWithoutTextureIsRefused) {
    const cv::Mat flat(400, 300, CV_8UC3, cv::Scalar(200, 190, 180));
    cv::Mat gradient(400, 300, CV_8U);
    // Grey rises from 0 in the first row to 254 in the last: row 200 gets 200 * 255 / 400 = 127.
    // Neighbouring rows differ by at most one step, so there are no edges or corners to find.
    for (int y = 0; y < gradient.rows; ++y) gradient.row(y).setTo(y * 255 / gradient.rows);
    // The empty picture belongs here too: it has to be refused like the others.
    for (const cv::Mat& picture : {flat, gradient, cv::Mat()})
        EXPECT_FALSE(Sdk::Ar::TargetTrainer::Train(picture));
}

} // namespace
