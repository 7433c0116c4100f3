/*
 * Registers a picture as a recognition label in the backend's database. The EANs and the picture
 * are checked before the database is opened, so refused input changes nothing there. The target's
 * name is then built from an EAN and the picture's file name, EANs of similar labels go into its
 * metadata, and the stored name is returned.
 */
#include "backend/admin/LabelCommands.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <opencv2/imgcodecs.hpp>

#include "backend/catalogue/SampleCatalogue.h"
#include "backend/recognition/LabelStore.h"
#include "backend/server/BackendServer.h"
#include "backend/server/TextFold.h"
#include "backend/storage/ConnectionPool.h"

namespace Backend {

using Engine::Fail;

namespace {

// Length and digits are tested first, so the check digit is computed from twelve digits and the
// result compared with the whole code.
bool IsEan13(const std::string& ean) {
    return ean.size() == 13 && ean.find_first_not_of("0123456789") == std::string::npos &&
           SampleCatalogue::WithCheckDigit(ean.substr(0, 12)) == ean;
}

} // namespace

Engine::Result<std::string> LabelCommands::Add(const std::string& dataDir, const std::string& picture,
                                               const std::string& ean,
                                               const std::vector<std::string>& similar) {
    if (ean.empty() && similar.empty())
        return Fail("a label needs its wine's EAN or the EANs of labels alike");
    if (!ean.empty() && !IsEan13(ean))
        return Fail("{} is not an EAN-13 (13 digits, the last the check digit)", ean);
    for (const auto& other : similar)
        if (!IsEan13(other)) return Fail("{} is not an EAN-13 (13 digits, the last the check digit)", other);
    std::ifstream input(picture, std::ios::binary);
    if (!input) return Fail("cannot read {}", picture);
    std::stringstream bytes;
    bytes << input.rdbuf();
    std::string data = bytes.str();
    // Decoding serves as a test and its result is dropped; the file's original bytes are what gets
    // stored.
    if (cv::imdecode(cv::Mat(1, int(data.size()), CV_8U, data.data()), cv::IMREAD_GRAYSCALE).empty())
        return Fail("{} is not a PNG or JPEG picture", picture);

    LabelStore::Row row;
    // A set of labels alike without a wine of its own is named after the first of them.
    const std::string& first = ean.empty() ? similar.front() : ean;
    row.target.name = first;
    // The name still has the EAN's length just before the first word, which therefore gets "_",
    // and later words get "-". With EAN 1234567890128 and the words "chateau" and "rouge", the
    // name is 1234567890128_chateau-rouge.
    for (const auto& word : TextFold::Words(std::filesystem::path(picture).stem().string()))
        row.target.name += (row.target.name.size() == first.size() ? "_" : "-") + word;
    // The wine's own EAN, if given, leads the list. Without similar labels the metadata is left as
    // it was.
    if (!similar.empty()) {
        std::vector<std::string> eans;
        if (!ean.empty()) eans.push_back(ean);
        eans.insert(eans.end(), similar.begin(), similar.end());
        row.target.metadata = LabelTarget::SimilarMetadata(eans);
    }
    row.picture = std::move(data);
    ConnectionPool pool(BackendServer::DatabasePath(dataDir));
    auto db = pool.Acquire();
    if (!db->IsOpen() || !LabelStore::CreateTable(*db))
        return Fail("cannot open the data folder {}", dataDir);
    if (!LabelStore::Add(*db, row)) return Fail("cannot store the label {}", row.target.name);
    return row.target.name;
}

} // namespace Backend
