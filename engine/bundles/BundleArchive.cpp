/*
 * Opens a zip held in memory through libzip and reads its entries whole. Open copies the bytes and
 * hands the copy and the libzip handle to one object, which keeps both until it is destroyed. Has
 * and Read refuse unsafe paths before asking libzip, while Names lists names as they come, so a
 * listed name may still be refused.
 */
#include "engine/bundles/BundleArchive.h"

#include "engine/bundles/BundlePath.h"

#include <zip.h>

namespace Engine::Bundles {

namespace {
std::string ZipErrorText(zip_error_t& error) {
    // Copied before zip_error_fini, which may free the text it points to.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}
} // namespace

Result<std::unique_ptr<BundleArchive>> BundleArchive::Open(std::string_view bytes) {
    if (bytes.empty()) return Fail("the bundle is empty");
    // Held on the heap so its address stays the same when ownership moves; moving a short
    // std::string itself would move its characters.
    auto copy = std::make_unique<std::string>(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(copy->data(), copy->size(), 0, &error);
    if (!source) return Fail("the bundle cannot be read: {}", ZipErrorText(error));
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        // Only a successful open takes over the source, so a failed one must free it here.
        zip_source_free(source);
        return Fail("the bundle is not a zip archive ({})", ZipErrorText(error));
    }
    zip_error_fini(&error);
    return std::unique_ptr<BundleArchive>(new BundleArchive(std::move(copy), archive));
}

// Closes without writing back. It runs before _bytes is destroyed, so the buffer outlives its
// reader.
BundleArchive::~BundleArchive() { zip_discard(_archive); }

std::vector<std::string> BundleArchive::Names() const {
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(_archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (name && *name && std::string_view(name).back() != '/') names.emplace_back(name);
    }
    return names;
}

bool BundleArchive::Has(std::string_view path) const {
    return IsSafeBundlePath(path) && zip_name_locate(_archive, std::string(path).c_str(), 0) >= 0;
}

Result<std::string> BundleArchive::Read(std::string_view path, std::uint64_t maxBytes) const {
    if (!IsSafeBundlePath(path)) return Fail("\"{}\" is not a path inside the bundle", path);
    const std::string name(path);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(_archive, name.c_str(), 0, &stat) != 0) return Fail("the bundle has no file \"{}\"", path);
    // Checked before the buffer is allocated; a size equal to maxBytes passes. If the size is
    // unknown it stays 0, and any content then fails the extra-byte test.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > maxBytes)
        return Fail("\"{}\" is {} bytes, more than the {} allowed", path, stat.size, maxBytes);
    zip_file_t* file = zip_fopen(_archive, name.c_str(), 0);
    if (!file) return Fail("\"{}\" cannot be opened: {}", path, zip_strerror(_archive));
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
    // One byte more than announced would mean the size lied; the CRC check on close catches damage.
    char extra = 0;
    const zip_int64_t beyond = read >= 0 ? zip_fread(file, &extra, 1) : 0;
    // Closed before the results are judged, so a damaged entry releases its handle too.
    const bool closed = zip_fclose(file) == 0;
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size || beyond != 0 || !closed)
        return Fail("\"{}\" is damaged in the bundle", path);
    return bytes;
}

} // namespace Engine::Bundles
