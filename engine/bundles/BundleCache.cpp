/*
 * Keeps one downloaded bundle per address as files that share a hashed name and differ by
 * extension. Store checks the bytes in a side file before it touches the kept copy, and writes the
 * version file last. Find goes by that version file: without it, or with another number in it, the
 * bundle file is not even opened.
 */
#include "engine/bundles/BundleCache.h"

#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/io/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Sha256.h"

#include <zlib.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace Engine::Bundles {

namespace {
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}
} // namespace

std::filesystem::path BundleCache::PathOf(std::string_view url, std::string_view extension) const {
    // The address is hashed: it may carry a token, and it is no file name.
    return _folder / (Sha256::Hex(Sha256::Of(url)).substr(0, 32) + std::string(extension));
}

// The whole text must be one decimal number: "12" gives 12, while an empty file, "12x" or a value
// above 4294967295 gives nothing, which Find takes as no copy.
std::optional<std::uint32_t> BundleCache::StoredVersion(std::string_view url) const {
    const auto text = ReadWhole(PathOf(url, ".version"));
    if (!text) return std::nullopt;
    std::uint32_t version = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), version);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return version;
}

std::optional<std::string> BundleCache::Find(std::string_view url, std::uint32_t version) const {
    // A missing version compares unequal to every number, 0 included.
    if (StoredVersion(url) != version) return std::nullopt;
    return ReadWhole(PathOf(url, ".bundle"));
}

Result<void> BundleCache::Store(std::string_view url, std::uint32_t version, std::uint32_t checksum,
                                std::string_view bytes) {
    if (auto made = DataFolder::Ensure(_folder); !made) return std::move(made).Context("bundle cache");
    if (checksum != 0) {
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
        if (crc != checksum)
            return Fail("the bundle's CRC-32 is {:08x}, not the {:08x} expected", crc, checksum);
    }
    const std::filesystem::path part = PathOf(url, ".part"), whole = PathOf(url, ".bundle"),
                                versionFile = PathOf(url, ".version");
    {
        // The block closes the file before it is read back. The one flush test also catches a
        // failed open or write, as the stream keeps its error state.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return Fail("bundle cache: cannot write {}", part.string());
    }
    // Checked as it lies on disk, before anything is replaced.
    const auto written = ReadWhole(part);
    auto archive =
        written ? BundleArchive::Open(*written) : Result<std::unique_ptr<BundleArchive>>(Fail("unreadable"));
    if (!archive || !(*archive)->Has(BundleManifest::FileName)) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        return Fail("the download is no content bundle: {}",
                    archive ? "it has no manifest" : archive.ErrorText());
    }
    std::error_code error;
    // The old version goes first: if the program stops between here and the last write, the bundle
    // has no version and Find gives nothing, rather than new bytes under the old number.
    std::filesystem::remove(versionFile, error);
    std::filesystem::rename(part, whole, error);
    if (error) return Fail("bundle cache: cannot rename {}: {}", part.string(), error.message());
    return AtomicFile::Write(versionFile, std::to_string(version));
}

} // namespace Engine::Bundles
