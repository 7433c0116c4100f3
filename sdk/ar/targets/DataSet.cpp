/*
 * Loads and saves a set of image targets as two files that must agree. Load reads each file whole,
 * parses it, and joins the two lists by position after checking their lengths and names. Save
 * writes both lists from the same vector in the same order, which is what lets Load pair them
 * again.
 */
#include "sdk/ar/targets/DataSet.h"

#include "engine/io/AtomicFile.h"
#include "sdk/ar/targets/DataSetXml.h"
#include "sdk/ar/targets/FeatureFile.h"

#include <fstream>
#include <sstream>

namespace Sdk::Ar {

namespace {

std::filesystem::path WithExtension(std::filesystem::path path, const char* extension) {
    // Other endings are kept as part of the name: "shop.v2" becomes "shop.v2.xml", while
    // "shop.dat" becomes "shop.xml".
    if (path.extension() == ".xml" || path.extension() == ".dat") path.replace_extension();
    path += extension;
    return path;
}

// Datasets are small (a megabyte or two for a catalogue): a bigger file is not one.
constexpr std::uintmax_t MaxFileBytes = 256u << 20;

Engine::Result<std::string> ReadWhole(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return Engine::Fail("{}: missing", path.string());
    // Checked before reading, so that an oversized file does not fill memory first.
    if (size > MaxFileBytes)
        return Engine::Fail("{}: {} bytes is too large for a dataset", path.string(), size);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Streaming an empty file inserts no characters, which sets the stream's fail bit. The size
    // test lets that case through as an empty string, and the parsers then reject it with their
    // own reason.
    if (!(bytes << in.rdbuf()) && size > 0) return Engine::Fail("{}: unreadable", path.string());
    return bytes.str();
}

} // namespace

Engine::Result<DataSet> DataSet::Load(const std::filesystem::path& path) {
    return Load(WithExtension(path, ".xml"), WithExtension(path, ".dat"));
}

Engine::Result<DataSet> DataSet::Load(const std::filesystem::path& xmlPath,
                                      const std::filesystem::path& datPath) {
    auto xmlText = ReadWhole(xmlPath);
    if (!xmlText) return std::move(xmlText).TakeError();
    auto entries = DataSetXml::Read(*xmlText);
    if (!entries) return std::move(entries).Context(xmlPath.string()).TakeError();
    auto datBytes = ReadWhole(datPath);
    if (!datBytes) return std::move(datBytes).TakeError();
    auto features = FeatureFile::Read(*datBytes);
    if (!features) return std::move(features).Context(datPath.string()).TakeError();
    // Must come before the loop, which indexes both lists with one counter.
    if (features->size() != entries->size())
        return Engine::Fail("{} lists {} target(s) but {} holds {}: the files do not belong together",
                            xmlPath.string(), entries->size(), datPath.string(), features->size());
    std::vector<ImageTarget> targets;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        DataSetXml::Entry& e = (*entries)[i];
        FeatureFile::Entry& f = (*features)[i];
        // Equal counts do not prove a match: a pair holding the same names in a different order is
        // refused too.
        if (e.name != f.name)
            return Engine::Fail(
                "target {} is \"{}\" in {} but \"{}\" in {}: the files do not belong together", i + 1, e.name,
                xmlPath.string(), f.name, datPath.string());
        // Name, width and kind come from the ".xml", the features from the ".dat".
        targets.push_back({std::move(e.name), e.width, e.kind, std::move(f.features)});
    }
    return DataSet(std::move(targets));
}

Engine::Result<void> DataSet::Save(const std::filesystem::path& path) const {
    std::vector<DataSetXml::Entry> entries;
    std::vector<FeatureFile::Entry> features;
    for (const ImageTarget& t : _targets) {
        entries.push_back({t.name, t.width, t.kind});
        features.push_back({t.name, t.features});
    }
    // The features first: a reader finds the pair complete only once the ".xml" that lists them is there.
    if (auto written = Engine::AtomicFile::Write(WithExtension(path, ".dat"), FeatureFile::Write(features));
        !written)
        return written;
    // Reached once the ".dat" is written; if that failed, the ".xml" has not been touched.
    return Engine::AtomicFile::Write(WithExtension(path, ".xml"), DataSetXml::Write(entries));
}

// The pointer leads into this dataset's own vector, so the dataset must outlive its use. An
// unknown name gives null.
const ImageTarget* DataSet::Find(std::string_view name) const {
    for (const ImageTarget& t : _targets)
        if (t.name == name) return &t;
    return nullptr;
}

std::size_t DataSet::MemoryBytes() const {
    // Capacity is counted instead of size, since the reserved room is held as well.
    std::size_t bytes = _targets.capacity() * sizeof(ImageTarget);
    for (const ImageTarget& t : _targets) bytes += t.name.capacity() + t.features.MemoryBytes();
    return bytes;
}

} // namespace Sdk::Ar
