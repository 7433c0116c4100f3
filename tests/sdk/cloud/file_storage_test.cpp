/*
 * Exercises file storage references against a running backend. Objects are put into the backend's
 * folder by StoreObject or sent with UploadFile, then read back as metadata, as an address or as a
 * downloaded file, and Await holds the test until the task has settled. The temp folder holds both
 * the local sources and the destinations, so names such as "object" are shared within one test.
 * Failing cases are judged by the task's error text and by what is left on disk.
 */
#include "tests/sdk/cloud/CloudFixture.h"

#include "backend/admin/AdminCommands.h"
#include "sdk/cloud/FileDownload.h"
#include "tests/support/engine/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using Sdk::Cloud::MetadataChange;
using Sdk::Cloud::TransferProgress;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so a missing file fails a comparison with expected content.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller goes on. The parent folder must already exist.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes that differ along the whole object, so a shifted or cut copy cannot compare equal.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // i * 131 alone would repeat every 256 bytes; i / 251 breaks that cycle. Byte 0 is 0, and byte
    // 256 would be 0 again, but 256 / 251 adds 1 and makes it 1.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = char((i * 131 + i / 251) & 0xff);
    return bytes;
}

class FileStorageTest : public Testing::CloudFixture {
protected:
    // Stores an object straight into the backend's folder, as its admin command does.
    void StoreObject(const std::string& path, const std::string& bytes, const std::string& cacheControl) {
        // Each call overwrites the same local file, which serves just as the source for the
        // command below.
        WriteFile(temp / "object", bytes);
        auto stored = Backend::AdminCommands::SetObject(backend.DataDir(), path, (temp / "object").string(),
                                                        "application/xml", cacheControl);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on
        // without the object.
        ASSERT_TRUE(stored) << stored.ErrorText();
    }

    Testing::TempFolder temp;
};

TEST_F(FileStorageTest, ReferencesArePathsOfSegments) {
    auto root = Files().Reference("zev21");
    auto xml = root.Child("Datasets21").Child("fair.xml");
    EXPECT_EQ(xml.Path(), "zev21/Datasets21/fair.xml");
    EXPECT_EQ(xml.Name(), "fair.xml");
    // Leading, doubled and trailing slashes vanish, so a child given as several segments joins
    // like single ones.
    EXPECT_EQ(root.Child("/AssetBundles21//Android/").Child("0000772148344").Path(),
              "zev21/AssetBundles21/Android/0000772148344");
    EXPECT_EQ(Files().Reference("").Name(), "");
}

TEST_F(FileStorageTest, ReadsTheCacheControlOfAStoredObject) {
    StoreObject("zev21/Datasets21/fair.xml", "<targets/>", "3");
    auto task = Await(Files().Reference("zev21").Child("Datasets21/fair.xml").GetMetadata());
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
    EXPECT_EQ(task.Result().cacheControl, "3");
    EXPECT_EQ(task.Result().name, "fair.xml");
    // "<targets/>" is 10 bytes long.
    EXPECT_EQ(task.Result().size, 10);
    EXPECT_EQ(task.Result().contentType, "application/xml");

    auto url = Await(Files().Reference("zev21/Datasets21/fair.xml").GetDownloadUrl());
    ASSERT_TRUE(url.IsCompletedSuccessfully()) << url.Error();
    EXPECT_EQ(url.Result(), BaseUrl() + "/files/data/zev21/Datasets21/fair.xml");
}

TEST_F(FileStorageTest, DownloadReportsProgressToTheTotalAndShowsTheFileOnlyWhenComplete) {
    // 3 << 20 is 3145728 bytes. The checks below do not depend on how many reports the transfer is
    // split into.
    const std::string bytes = Pattern(3 << 20);
    StoreObject("zev21/Datasets21/big.dat", bytes, "0");
    // Nothing here creates the "local" folder, so the download has to do it.
    const auto destination = temp / "local" / "big.dat";
    std::vector<TransferProgress> reports;
    bool fileSeenEarly = false;
    auto task = Files()
                    .Reference("zev21/Datasets21/big.dat")
                    .DownloadToFile(destination, [&](const TransferProgress& p) {
                        reports.push_back(p);
                        // Once true, the flag stays true, so a single early sighting is enough to
                        // fail. The last report, which already carries the full size, is covered
                        // too: even then the destination must not exist yet.
                        fileSeenEarly = fileSeenEarly || std::filesystem::exists(destination);
                    });
    Await(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
    EXPECT_EQ(task.Result(), bytes.size());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().bytesTransferred, bytes.size());
    EXPECT_EQ(reports.back().totalBytes, bytes.size());
    // Equal neighbours are allowed; a count that goes down is not.
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_LE(reports[i - 1].bytesTransferred, reports[i].bytesTransferred);
    EXPECT_FALSE(fileSeenEarly);
    EXPECT_EQ(ReadFile(destination), bytes);
    EXPECT_FALSE(std::filesystem::exists(Sdk::Cloud::FileDownload::TemporaryPath(destination)));
}

TEST_F(FileStorageTest, AFailedDownloadLeavesTheOldFileAndNoTemporary) {
    const auto destination = temp / "fair.xml";
    // An existing destination shows that a failure neither empties nor removes what was there.
    WriteFile(destination, "previous copy");
    auto task = Await(Files().Reference("zev21/Datasets21/absent.xml").DownloadToFile(destination));
    ASSERT_TRUE(task.IsFaulted());
    // The error has to carry both the HTTP status and the object's path, so that a log line tells
    // which file was absent.
    EXPECT_NE(task.Error().find("404"), std::string::npos) << task.Error();
    EXPECT_NE(task.Error().find("zev21/Datasets21/absent.xml"), std::string::npos) << task.Error();
    EXPECT_EQ(ReadFile(destination), "previous copy");
    EXPECT_FALSE(std::filesystem::exists(Sdk::Cloud::FileDownload::TemporaryPath(destination)));
}

TEST_F(FileStorageTest, UploadStoresTheBytesAndANewCacheControl) {
    // The object exists beforehand with other bytes and cache control "4", so the "5" and the new
    // bytes below can come from nothing but the upload.
    StoreObject("zev21/AssetBundles21/Android/0039897788494", "old", "4");
    const std::string bytes = Pattern(200000);
    WriteFile(temp / "bundle", bytes);
    auto target = Files().Reference("zev21").Child("AssetBundles21").Child("Android").Child("0039897788494");
    std::vector<TransferProgress> reports;
    auto upload = Await(target.UploadFile(temp / "bundle", MetadataChange{"5", std::nullopt},
                                          [&](const TransferProgress& p) { reports.push_back(p); }));
    ASSERT_TRUE(upload.IsCompletedSuccessfully()) << upload.Error();
    EXPECT_EQ(upload.Result().cacheControl, "5");
    EXPECT_EQ(upload.Result().size, std::int64_t(bytes.size()));
    ASSERT_FALSE(reports.empty());
    // The first report comes with nothing sent yet, so a progress display can start from zero.
    EXPECT_EQ(reports.front().bytesTransferred, 0u);
    EXPECT_EQ(reports.back().bytesTransferred, bytes.size());
    EXPECT_EQ(reports.back().totalBytes, bytes.size());

    // Asks the backend again, since the upload's own result does not prove what was stored. The
    // download then does the same for the bytes.
    auto meta = Await(target.GetMetadata());
    ASSERT_TRUE(meta.IsCompletedSuccessfully()) << meta.Error();
    EXPECT_EQ(meta.Result().cacheControl, "5");
    auto copy = Await(target.DownloadToFile(temp / "copy"));
    ASSERT_TRUE(copy.IsCompletedSuccessfully()) << copy.Error();
    EXPECT_EQ(ReadFile(temp / "copy"), bytes);
}

TEST_F(FileStorageTest, RefusesWhatIsNotAnObject) {
    struct Case {
        const char* name;
        // The calls are wrapped in functions so that building the table starts no task; each one
        // runs in the loop, after the local file has been written.
        std::function<std::string()> run; // the error of a task that must fault
    };
    const Case cases[] = {
        {"metadata of an absent object",
         [&] { return Await(Files().Reference("zev21/none.xml").GetMetadata()).Error(); }},
        {"address of an absent object",
         [&] { return Await(Files().Reference("zev21/none.xml").GetDownloadUrl()).Error(); }},
        {"metadata of the root", [&] { return Await(Files().Reference("").GetMetadata()).Error(); }},
        {"upload of a missing local file",
         [&] { return Await(Files().Reference("zev21/x").UploadFile(temp / "missing", {})).Error(); }},
        {"upload to an invalid path",
         [&] { return Await(Files().Reference("zev21/..").UploadFile(temp / "object", {})).Error(); }},
    };
    // With this file in place, the upload to "zev21/.." must fail because of its path and not for
    // want of a local file.
    WriteFile(temp / "object", "x");
    // A task that completed has an empty error, so any text here means that the call did not
    // succeed.
    for (const auto& c : cases) EXPECT_FALSE(c.run().empty()) << c.name;
}

} // namespace
